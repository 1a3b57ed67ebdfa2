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
    connect(editor_->document(), &QTextDocument::contentsChange, this, [this](int, int Removed, int) {
        if (Removed > 0) DropDeleted();
    });
}

void TBreakpointMarks::Toggle(int Block) {
    const QTextBlock block = editor_->document()->findBlockByNumber(Block);
    if (!block.isValid()) return;
    for (int i = 0; i < marks_.size(); ++i) {
        if (marks_[i].block() == block) {
            Forget(i);
            emit Changed();
            return;
        }
    }
    QTextCursor mark(block);
    marks_.append(mark);
    editor_->RepaintGutter();
    emit Changed();
}

bool TBreakpointMarks::Has(int Block) const {
    return std::any_of(marks_.begin(), marks_.end(),
                       [Block](const QTextCursor& Mark) { return Mark.blockNumber() == Block; });
}

QList<int> TBreakpointMarks::Lines() const {
    QList<int> lines;
    for (const QTextCursor& mark : marks_) lines.append(mark.blockNumber());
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

// A cursor whose line was deleted is pushed to the place of the deletion, inside another line
// and so no longer at a line's start, or onto a line that already holds a breakpoint.
void TBreakpointMarks::DropDeleted() {
    bool dropped = false;
    QList<int> seen;
    for (int i = 0; i < marks_.size();) {
        const QTextCursor& mark = marks_[i];
        const int block = mark.blockNumber();
        if (!mark.atBlockStart() || seen.contains(block)) {
            marks_.removeAt(i);
            dropped = true;
            continue;
        }
        seen.append(block);
        ++i;
    }
    if (dropped) {
        editor_->RepaintGutter();
        emit Changed();
    }
}
