// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineValuesOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>

#include "editor/CodeEditor.h"

namespace {
// Blanks between a line's end and its value.
constexpr int GapInBlanks = 3;
}  // namespace

// Draws grey texts beside the lines on a transparent child widget laid over the editor's viewport.
// SetValue and ClearValues change the table and request a repaint; paintEvent looks up each
// visible block in it. The event filter keeps the overlay as large as the viewport, and the
// editor's updateRequest signal repaints it when the text scrolls or changes. It starts hidden, so
// its user has to show it.
TLineValuesOverlay::TLineValuesOverlay(TCodeEditor* Editor)
    : QWidget(Editor->viewport()), editor_(Editor), viewport_(Editor->viewport()) {
    setObjectName(QStringLiteral("lineValues"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(Editor->viewport()->rect());
    Editor->viewport()->installEventFilter(this);
    connect(Editor, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    hide();
}

void TLineValuesOverlay::SetValue(int Block, const QString& Value) {
    // Values are keyed by line number, not tied to the block: they do not move along when lines
    // are inserted above.
    values_.insert(Block, Value);
    update();
}

void TLineValuesOverlay::ClearValues() {
    if (values_.isEmpty()) return;
    values_.clear();
    update();
}

bool TLineValuesOverlay::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == viewport_ && Event->type() == QEvent::Resize) setGeometry(viewport_->rect());
    return QWidget::eventFilter(Watched, Event);
}

void TLineValuesOverlay::paintEvent(QPaintEvent* Event) {
    if (values_.isEmpty()) return;
    QPainter painter(this);
    painter.setFont(editor_->font());
    painter.setPen(QColor(128, 128, 128));
    const int gap = GapInBlanks * editor_->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Starts at the block in the viewport's top left corner, so lines scrolled off above cost
    // nothing.
    for (QTextBlock block = editor_->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect caret = editor_->cursorRect(end);
        // Blocks run downwards, so the first one below the area to repaint ends the work.
        if (caret.top() > Event->rect().bottom()) break;
        const auto value = values_.constFind(block.blockNumber());
        if (value == values_.constEnd()) continue;
        painter.drawText(QRect(caret.right() + gap, caret.top(), width(), caret.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, *value);
    }
}
