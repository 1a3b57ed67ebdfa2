// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The breakpoints of an editor: one per line at most, drawn as a red dot in the gutter. Each
// follows its line as the text around it changes, as a bookmark does: lines inserted or deleted
// above, a line broken in front of it or inside it, text typed anywhere in it. A deleted line
// takes its breakpoint with it; a line joined to the one above brings its breakpoint along.
#include <QList>
#include <QObject>
#include <QTextCursor>

class TCodeEditor;

class TBreakpointMarks : public QObject {
    Q_OBJECT

public:
    explicit TBreakpointMarks(TCodeEditor* Editor);

    void Toggle(int Block);
    bool Has(int Block) const;
    // The lines holding a breakpoint, counted from 0, in order.
    QList<int> Lines() const;
    void Clear();

signals:
    void Changed();

private:
    void Forget(int Index);
    void Follow(bool LinesRemoved);

    TCodeEditor* editor_;
    // Cursors at the start and at the end of a line's text: when the line is deleted both fall
    // onto one place that is not the end of the line they now stand in.
    struct Mark {
        QTextCursor start;
        QTextCursor end;
    };
    QList<Mark> marks_;
    int blockCount_ = 1;  // the editor's line count after the last change
};
