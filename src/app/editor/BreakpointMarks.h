#pragma once
// The breakpoints of an editor: one per line at most, drawn as a red dot in the gutter. Each is
// held at the start of its line and moves with the text around it: lines inserted or deleted
// above it, a line broken in front of it. A line joined to the one above loses its breakpoint;
// a deleted line's breakpoint goes to the line that moves up into its place, unless that line
// holds one already.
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
    void DropDeleted();

    TCodeEditor* editor_;
    QList<QTextCursor> marks_;  // at the start of each line with a breakpoint
};
