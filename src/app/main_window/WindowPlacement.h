// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window goes: at the first start a share of the screen it opens on, centred; later at
// its stored place, as long as that place fits on one of the screens there are now.
#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Bounds are as a window gives them: the position of its frame (pos()) and the size inside it.
constexpr int TitleBarHeight = 24;
// Room kept for the frame the desktop draws round the window, before the window has one to ask.
constexpr QMargins FrameAllowance(4, TitleBarHeight + 4, 4, 4);

// The first window on a screen with this available area: a good share of it, at least
// FirstWindowLeast where the area allows, its frame centred in the area.
QRect FirstWindowBounds(const QRect& Available);
constexpr int FirstWindowLeastWidth = 800;
constexpr int FirstWindowLeastHeight = 600;

// Stored bounds whose title bar reaches into one of the available areas are shrunk to that area
// and moved into it, frame and all; others are shrunk to the primary area and centred in it.
QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Available, const QRect& Primary);

// The window given the first window's bounds on the screen it opens on.
void PlaceFirstWindow(QWidget& Window);
// The window moved and resized so, over the screens there are now.
void KeepOnScreens(QWidget& Window);
