// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Marks on the lines of a text document: bookmarks, error marks, breakpoints. Each mark is held by
// its line's text block, so it stays on its line when lines are inserted or deleted above it and
// goes away when its line is deleted. A mark has a kind (a small number its user picks) and a note
// (a tooltip, say); a line holds at most one mark of each kind.
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QTextBlock;
class QTextDocument;

class TLineMarks : public QObject {
    Q_OBJECT

public:
    // The kinds the editor itself draws. Breakpoints and other marks pick kinds from FirstFreeKind on.
    enum : int {
        FirstBookmark = 0,  // bookmarks 0 to 9 are kinds 0 to 9
        ErrorMark = 10,
        FirstFreeKind = 16,
    };

    explicit TLineMarks(QTextDocument& Document, QObject* Parent = nullptr);

    // Lines are block numbers, from 0; a line outside the document is ignored.
    void Add(int Line, int Kind, const QString& Note = {});
    void Remove(int Line, int Kind);
    // The kind's marks on every line.
    void RemoveKind(int Kind);
    void Clear();

    bool Has(int Line, int Kind) const;
    QString Note(int Line, int Kind) const;
    // The lines holding a mark of the kind, in order.
    QList<int> LinesOf(int Kind) const;
    // The marks of one line: kind and note.
    static QMap<int, QString> MarksOf(const QTextBlock& Block);

signals:
    // A mark was added or removed; the gutter repaints.
    void Changed();

private:
    void FollowSplitLine(int Position, int Removed, int Added);

    QTextDocument& document_;
    int blockCount_;
};
