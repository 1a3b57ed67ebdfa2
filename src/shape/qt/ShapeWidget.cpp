// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/qt/ShapeWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "shape/qt/QtCanvas.h"

namespace vorn {

TkwShape::TkwShape(QWidget* parent) : QWidget(parent), control_(*this) { resize(65, 65); }

void TkwShape::SetOnUserDraw(TonUserDraw callback) {
    if (!callback) {
        control_.SetOnUserDraw({});
        return;
    }
    control_.SetOnUserDraw([this, callback = std::move(callback)](ShapeControl&) { callback(*this); });
}

void TkwShape::PaintOn(QPainter& painter) {
    control_.SetBounds(x(), y(), width(), height());
    QtCanvas canvas(painter, pos());
    control_.Paint(canvas);
}

void TkwShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintOn(painter);
}

// A click is a left press and release both inside the control, as with a button.
void TkwShape::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QWidget::mousePressEvent(event);
}

void TkwShape::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click) emit clicked();
}

// The release that ends a double click is no second click. (Qt's own handler passes the event on
// as a press, so the flag is cleared after it.)
void TkwShape::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        emit doubleClicked();
    }
}

}  // namespace vorn
