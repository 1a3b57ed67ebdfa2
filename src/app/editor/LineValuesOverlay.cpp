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

// As a child of the viewport the overlay shares its coordinates, so the rectangles the editor
// returns in paintEvent need no shifting. Mouse events pass through to the text below.
TLineValuesOverlay::TLineValuesOverlay(TCodeEditor* Editor)
    : QWidget(Editor->viewport()), editor_(Editor), viewport_(Editor->viewport()) {
    setObjectName(QStringLiteral("lineValues"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(Editor->viewport()->rect());
    Editor->viewport()->installEventFilter(this);
    // Scrolling and repainting of the text both emit updateRequest, so the values move along with
    // their lines.
    connect(Editor, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    hide();
}

void TLineValuesOverlay::SetValue(int Block, const QString& Value) {
    values_.insert(Block, Value);
    update();
}

QHash<int, QString> TLineValuesOverlay::ReplaceValues(QHash<int, QString> Values) {
    stale_ = false;
    notes_.clear();
    // The swap leaves the former values in the parameter, which is then returned, without copying
    // either table.
    values_.swap(Values);
    update();
    return Values;
}

void TLineValuesOverlay::ClearValues() {
    // Reset even when there is nothing to clear, so that values set later do not start out in the
    // lighter colour.
    stale_ = false;
    if (IsEmpty()) return;
    values_.clear();
    notes_.clear();
    update();
}

void TLineValuesOverlay::SetNote(int Block, const QString& Note) {
    notes_.insert(Block, Note);
    update();
}

void TLineValuesOverlay::SetStale(bool Stale) {
    if (stale_ == Stale) return;
    stale_ = Stale;
    update();
}

bool TLineValuesOverlay::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == viewport_ && Event->type() == QEvent::Resize) setGeometry(viewport_->rect());
    return QWidget::eventFilter(Watched, Event);
}

void TLineValuesOverlay::paintEvent(QPaintEvent* Event) {
    if (IsEmpty()) return;
    QPainter painter(this);
    painter.setFont(editor_->font());
    const QColor valueColour = stale_ ? QColor(200, 200, 200) : QColor(128, 128, 128);
    const QColor noteColour = stale_ ? QColor(225, 170, 170) : QColor(190, 30, 30);
    const int gap = GapInBlanks * editor_->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Starts at the block at the top edge of the viewport, so lines scrolled off above cost
    // nothing; the walk ends at the first line below the area to repaint.
    for (QTextBlock block = editor_->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect caret = editor_->cursorRect(end);
        if (caret.top() > Event->rect().bottom()) break;
        int left = caret.right() + gap;
        const auto value = values_.constFind(block.blockNumber());
        if (value != values_.constEnd()) {
            painter.setPen(valueColour);
            QRect drawn;
            // The rectangle really used comes back in drawn, and the note starts after it. With a
            // gap of 24 pixels, a caret ending at 100 puts the value at 124; if that ends at 160,
            // the note goes to 184.
            painter.drawText(QRect(left, caret.top(), width(), caret.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             *value, &drawn);
            left = drawn.right() + gap;
        }
        const auto note = notes_.constFind(block.blockNumber());
        if (note != notes_.constEnd()) {
            painter.setPen(noteColour);
            painter.drawText(QRect(left, caret.top(), width(), caret.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             *note);
        }
    }
}
