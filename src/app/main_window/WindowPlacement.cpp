// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Keeps a window reachable when the screens have changed. KeepOnScreens gathers the available
// areas and applies what PlaceOnScreens works out: the same bounds, or a copy shrunk to fit and
// centred in the primary area.
QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Available, const QRect& Primary) {
    // Enough of the title bar to take hold of: not a sliver at a screen's edge.
    constexpr int Grip = 40;
    const QRect titleBar(Bounds.left(), Bounds.top(), Bounds.width(), TitleBarHeight);
    for (const QRect& area : Available) {
        const QRect shared = titleBar.intersected(area);
        // A window narrower than the grip has to show its whole width: 300 pixels need 40 on one
        // screen, 20 need all 20.
        if (shared.width() >= std::min(Grip, Bounds.width()) && shared.height() > 0) return Bounds;
    }
    if (Primary.isEmpty()) return Bounds;
    // At least 1 by 1, so a size of zero still gives a valid rectangle.
    QRect placed(QPoint(0, 0), Bounds.size().boundedTo(Primary.size()).expandedTo(QSize(1, 1)));
    placed.moveCenter(Primary.center());
    return placed;
}

void KeepOnScreens(QWidget& Window) {
    QList<QRect> available;
    for (const QScreen* screen : QGuiApplication::screens()) available << screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    const QRect bounds(Window.pos(), Window.size());
    const QRect placed = PlaceOnScreens(bounds, available, primary->availableGeometry());
    if (placed == bounds) return;
    Window.resize(placed.size());
    Window.move(placed.topLeft());
}
