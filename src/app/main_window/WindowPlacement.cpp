// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Room enough for the editor, the output pane and a table beside the other windows of a desktop.
constexpr double WidthShare = 0.6;
constexpr double HeightShare = 0.75;

int ShareOf(int Length, double Share, int Least) {
    return std::min(Length, std::max(Least, static_cast<int>(Length * Share)));
}

QRect Inside(const QRect& Bounds, const QRect& Area) {
    QRect placed(Bounds.topLeft(), Bounds.size().boundedTo(Area.size()).expandedTo(QSize(1, 1)));
    placed.moveLeft(std::clamp(placed.left(), Area.left(), Area.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), Area.top(), Area.bottom() - placed.height() + 1));
    return placed;
}

}  // namespace

QRect FirstWindowBounds(const QRect& Available) {
    if (Available.isEmpty()) return QRect(0, 0, FirstWindowLeastWidth, FirstWindowLeastHeight);
    QRect bounds(0, 0, ShareOf(Available.width(), WidthShare, FirstWindowLeastWidth),
                 ShareOf(Available.height(), HeightShare, FirstWindowLeastHeight));
    bounds.moveCenter(Available.center());
    return bounds;
}

QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Available, const QRect& Primary) {
    // Enough of the title bar to take hold of: not a sliver at a screen's edge.
    constexpr int Grip = 40;
    const QRect titleBar(Bounds.left(), Bounds.top(), Bounds.width(), TitleBarHeight);
    for (const QRect& area : Available) {
        const QRect shared = titleBar.intersected(area);
        if (shared.width() >= std::min(Grip, Bounds.width()) && shared.height() > 0) return Inside(Bounds, area);
    }
    if (Primary.isEmpty()) return Bounds;
    QRect placed(QPoint(0, 0), Bounds.size().boundedTo(Primary.size()).expandedTo(QSize(1, 1)));
    placed.moveCenter(Primary.center());
    return placed;
}

void PlaceFirstWindow(QWidget& Window) {
    const QScreen* screen = Window.screen() ? Window.screen() : QGuiApplication::primaryScreen();
    const QRect bounds = FirstWindowBounds(screen ? screen->availableGeometry() : QRect());
    Window.resize(bounds.size());
    Window.move(bounds.topLeft());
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
