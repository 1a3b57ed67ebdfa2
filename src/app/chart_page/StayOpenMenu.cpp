// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_page/StayOpenMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Ticks a check item without closing the menu: a mouse release, or Space, Return or Enter, on an
// enabled checkable action triggers it here and returns before QMenu's own handling, which gets
// every other event.
void TStayOpenMenu::mouseReleaseEvent(QMouseEvent* Event) {
    QAction* action = actionAt(Event->position().toPoint());
    if (action && action->isCheckable() && action->isEnabled()) {
        action->trigger();
        return;
    }
    QMenu::mouseReleaseEvent(Event);
}

void TStayOpenMenu::keyPressEvent(QKeyEvent* Event) {
    const bool ticks = Event->key() == Qt::Key_Space || Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    QAction* action = activeAction();
    if (ticks && action && action->isCheckable() && action->isEnabled()) {
        action->trigger();
        return;
    }
    QMenu::keyPressEvent(Event);
}
