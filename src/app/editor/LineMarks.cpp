// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineMarks.h"

#include <QTextBlock>
#include <QTextDocument>
#include <utility>

namespace {

// What a block holds: the document deletes it with its block.
class TLineMarkData final : public QTextBlockUserData {
public:
    QMap<int, QString> Marks;
};

TLineMarkData* DataOf(const QTextBlock& Block) { return dynamic_cast<TLineMarkData*>(Block.userData()); }

}  // namespace

TLineMarks::TLineMarks(QTextDocument& Document, QObject* Parent)
    : QObject(Parent), document_(Document), blockCount_(Document.blockCount()) {
    connect(&document_, &QTextDocument::contentsChange, this, &TLineMarks::FollowSplitLine);
}

// Line breaks inserted at the very start of a line split its block so that the block, with the
// marks, keeps the empty part before them and the line's text goes on in a new block below: the
// marks are moved after the text. Deleted lines take their blocks, and so their marks, with them.
void TLineMarks::FollowSplitLine(int Position, int /*Removed*/, int Added) {
    const int blocksBefore = blockCount_;
    blockCount_ = document_.blockCount();
    if (Added <= 0 || blockCount_ <= blocksBefore) return;
    QTextBlock at = document_.findBlock(Position);
    if (at.position() != Position) return;
    TLineMarkData* data = DataOf(at);
    if (!data || data->Marks.isEmpty()) return;
    QTextBlock text = document_.findBlock(Position + Added);
    if (!text.isValid() || text == at) return;
    auto* moved = new TLineMarkData;
    moved->Marks = std::exchange(data->Marks, {});
    if (const TLineMarkData* there = DataOf(text)) moved->Marks.insert(there->Marks);
    text.setUserData(moved);
    emit Changed();
}

void TLineMarks::Add(int Line, int Kind, const QString& Note) {
    QTextBlock block = document_.findBlockByNumber(Line);
    if (!block.isValid()) return;
    TLineMarkData* data = DataOf(block);
    if (!data) {
        data = new TLineMarkData;
        block.setUserData(data);
    }
    data->Marks.insert(Kind, Note);
    emit Changed();
}

void TLineMarks::Remove(int Line, int Kind) {
    TLineMarkData* data = DataOf(document_.findBlockByNumber(Line));
    if (data && data->Marks.remove(Kind) > 0) emit Changed();
}

void TLineMarks::RemoveKind(int Kind) {
    bool removed = false;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        if (TLineMarkData* data = DataOf(block)) removed = data->Marks.remove(Kind) > 0 || removed;
    if (removed) emit Changed();
}

void TLineMarks::Clear() {
    bool removed = false;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        if (TLineMarkData* data = DataOf(block); data && !data->Marks.isEmpty()) {
            data->Marks.clear();
            removed = true;
        }
    }
    if (removed) emit Changed();
}

bool TLineMarks::Has(int Line, int Kind) const {
    const TLineMarkData* data = DataOf(document_.findBlockByNumber(Line));
    return data && data->Marks.contains(Kind);
}

QString TLineMarks::Note(int Line, int Kind) const {
    const TLineMarkData* data = DataOf(document_.findBlockByNumber(Line));
    return data ? data->Marks.value(Kind) : QString();
}

QList<int> TLineMarks::LinesOf(int Kind) const {
    QList<int> lines;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        if (const TLineMarkData* data = DataOf(block); data && data->Marks.contains(Kind)) lines << block.blockNumber();
    return lines;
}

QMap<int, QString> TLineMarks::MarksOf(const QTextBlock& Block) {
    const TLineMarkData* data = DataOf(Block);
    return data ? data->Marks : QMap<int, QString>();
}
