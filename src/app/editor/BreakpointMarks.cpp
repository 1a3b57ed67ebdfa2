// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BreakpointMarks.h"

#include <QPainter>
#include <QTextBlock>
#include <algorithm>

#include "editor/CodeEditor.h"

TBreakpointMarks::TBreakpointMarks(TCodeEditor* Editor) : QObject(Editor), editor_(Editor) {
    editor_->AddGutterPainter([this](QPainter& Painter, int Block, const QRect& Box) {
        if (!Has(Block)) return;
        // A bookmark's box stands where the dot goes; on a bookmarked line a smaller dot sits on
        // the box's lower right corner, so that both stay readable.
        bool bookmarked = false;
        for (int number = 0; number < 10; ++number) bookmarked = bookmarked || editor_->Bookmark(number) == Block;
        const int size = bookmarked ? 7 : std::max(6, std::min(Box.height() - 6, 12));
        const QRect dot = bookmarked ? QRect(Box.left() + Box.height() - 6, Box.bottom() - size, size, size)
                                     : QRect(Box.left() + 3, Box.top() + (Box.height() - size) / 2, size, size);
        Painter.save();
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(QColor(128, 0, 0));
        Painter.setBrush(QColor(220, 30, 30));
        Painter.drawEllipse(dot);
        Painter.restore();
    });
    blockCount_ = editor_->document()->blockCount();
    connect(editor_->document(), &QTextDocument::contentsChange, this, [this] {
        const int blocks = editor_->document()->blockCount();
        const bool linesRemoved = blocks < blockCount_;
        blockCount_ = blocks;
        if (!marks_.isEmpty()) Follow(linesRemoved);
    });
}

void TBreakpointMarks::Toggle(int Block) {
    const QTextBlock block = editor_->document()->findBlockByNumber(Block);
    if (!block.isValid()) return;
    for (int i = 0; i < marks_.size(); ++i) {
        if (marks_[i].start.block() == block) {
            Forget(i);
            emit Changed();
            return;
        }
    }
    Mark mark{QTextCursor(block), QTextCursor(block)};
    mark.end.movePosition(QTextCursor::EndOfBlock);
    marks_.append(mark);
    editor_->RepaintGutter();
    emit Changed();
}

bool TBreakpointMarks::Has(int Block) const {
    return std::any_of(marks_.begin(), marks_.end(),
                       [Block](const Mark& Each) { return Each.start.blockNumber() == Block; });
}

QList<int> TBreakpointMarks::Lines() const {
    QList<int> lines;
    for (const Mark& mark : marks_) lines.append(mark.start.blockNumber());
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void TBreakpointMarks::Clear() {
    if (marks_.isEmpty()) return;
    marks_.clear();
    editor_->RepaintGutter();
    emit Changed();
}

void TBreakpointMarks::Forget(int Index) {
    marks_.removeAt(Index);
    editor_->RepaintGutter();
}

// After a change of the text. A mark whose two cursors met inside a line that is not empty, in a
// change that removed lines, lost its own line and goes, as does a second mark on one line. The
// others are set to the start and the end of the line their start now stands in: typing at a
// line's start moves the start cursor into the line, breaking a line moves the end cursor on.
void TBreakpointMarks::Follow(bool LinesRemoved) {
    bool changed = false;
    QList<int> seen;
    for (int i = 0; i < marks_.size();) {
        Mark& mark = marks_[i];
        const QTextBlock block = mark.start.block();
        const bool deleted = LinesRemoved && mark.start.position() == mark.end.position() && block.length() > 1;
        if (deleted || seen.contains(block.blockNumber())) {
            marks_.removeAt(i);
            changed = true;
            continue;
        }
        seen.append(block.blockNumber());
        mark.start.movePosition(QTextCursor::StartOfBlock);
        mark.end = mark.start;
        mark.end.movePosition(QTextCursor::EndOfBlock);
        ++i;
    }
    if (changed) {
        editor_->RepaintGutter();
        emit Changed();
    }
}
