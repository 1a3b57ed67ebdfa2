// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A menu of check boxes that stays open while they are ticked, so several are chosen in one go;
// Escape or a click outside closes it.
#include <QMenu>

class TStayOpenMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
