// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/VariableHover.h"

#include <QHelpEvent>
#include <QTextBlock>
#include <QToolTip>

#include "editor/CodeEditor.h"

namespace {
// Shows a tooltip for the word under the mouse in the editor. The event filter on the viewport
// catches the tooltip request, WordAt finds the word at that point, and provider_ supplies the
// text for it.
bool IsWordCharacter(QChar C) { return C.isLetterOrNumber() || C == QLatin1Char('_'); }
}  // namespace

TVariableHover::TVariableHover(TCodeEditor* Editor)
    : QObject(Editor), editor_(Editor), viewport_(Editor->viewport()) {
    Editor->viewport()->installEventFilter(this);
}

QString TVariableHover::WordAt(const QPoint& Point) const {
    const QTextCursor cursor = editor_->cursorForPosition(Point);
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    // The character under the point is the one after the cursor, or before it at a word's end.
    int start = at, end = at;
    while (start > 0 && IsWordCharacter(line[start - 1])) --start;
    while (end < line.size() && IsWordCharacter(line[end])) ++end;
    // In "a+bc" a cursor at 3 widens to 2 and 4, giving "bc"; with no word character on either
    // side the result is empty.
    return line.mid(start, end - start);
}

bool TVariableHover::eventFilter(QObject* Watched, QEvent* Event) {
    // Without a provider the event passes on untouched.
    if (Watched == viewport_ && Event->type() == QEvent::ToolTip && provider_) {
        auto* help = static_cast<QHelpEvent*>(Event);
        const QString word = WordAt(help->pos());
        const QString text = word.isEmpty() ? QString() : provider_(word);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, editor_->viewport());
        // The request counts as handled even when there was no text to show.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
