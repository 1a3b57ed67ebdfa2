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

// The least size wins over the share, and the whole length wins over both. For widths, 1920 gives
// 1152, 1024 gives 800 rather than 614, and 640 gives 640.
int ShareOf(int Length, double Share, int Least) {
    return std::min(Length, std::max(Least, static_cast<int>(Length * Share)));
}

// 8 wide and 32 high with the present allowance. Sizes exclude the frame and positions include it,
// so this is added before any fit is worked out.
const QSize FrameSize(FrameAllowance.left() + FrameAllowance.right(), FrameAllowance.top() + FrameAllowance.bottom());

// The largest size inside a frame that fits in Area.
QSize RoomIn(const QRect& Area) { return (Area.size() - FrameSize).expandedTo(QSize(1, 1)); }

// Shrinks first, then moves, since the range of positions depends on the final size.
QRect Inside(const QRect& Bounds, const QRect& Area) {
    const QSize size = Bounds.size().boundedTo(RoomIn(Area)).expandedTo(QSize(1, 1));
    const QSize outer = size + FrameSize;
    // QRect::right() is the last column inside, hence the + 1: in an area from 0 to 1919 a window
    // 1000 wide has an outer width of 1008 and may start at 912 at most. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp does not allow.
    const int left = std::clamp(Bounds.left(), Area.left(), std::max(Area.left(), Area.right() - outer.width() + 1));
    const int top = std::clamp(Bounds.top(), Area.top(), std::max(Area.top(), Area.bottom() - outer.height() + 1));
    return QRect(QPoint(left, top), size);
}

QRect CentredIn(const QSize& Size, const QRect& Area) {
    const QSize size = Size.boundedTo(RoomIn(Area)).expandedTo(QSize(1, 1));
    const QSize outer = size + FrameSize;
    return QRect(Area.topLeft() + QPoint((Area.width() - outer.width()) / 2, (Area.height() - outer.height()) / 2),
                 size);
}

}  // namespace

QRect FirstWindowBounds(const QRect& Available) {
    if (Available.isEmpty()) return QRect(0, 0, FirstWindowLeastWidth, FirstWindowLeastHeight);
    // An area of 1920 by 1080 at the origin gives 1152 by 810, placed at (380, 119).
    return CentredIn(QSize(ShareOf(Available.width(), WidthShare, FirstWindowLeastWidth),
                           ShareOf(Available.height(), HeightShare, FirstWindowLeastHeight)),
                     Available);
}

QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Available, const QRect& Primary) {
    // Enough of the title bar to take hold of: not a sliver at a screen's edge.
    constexpr int Grip = 40;
    const QRect titleBar(Bounds.left(), Bounds.top(), Bounds.width(), TitleBarHeight);
    for (const QRect& area : Available) {
        const QRect shared = titleBar.intersected(area);
        // The first area in the list that shows enough wins, even if a later one shows more. A
        // window narrower than the grip must show its full width.
        if (shared.width() >= std::min(Grip, Bounds.width()) && shared.height() > 0) return Inside(Bounds, area);
    }
    if (Primary.isEmpty()) return Bounds;
    return CentredIn(Bounds.size(), Primary);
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
    // Bounds that already fit are left alone, with no needless resize or move.
    if (placed == bounds) return;
    Window.resize(placed.size());
    Window.move(placed.topLeft());
}
