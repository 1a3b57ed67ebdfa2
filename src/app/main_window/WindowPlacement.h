// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window with a stored place and size may go: its title bar must lie on one of the screens,
// or it could not be grabbed and moved (the screen it was on may be gone).
#include <QList>
#include <QRect>

class QWidget;

// Bounds whose title bar (the top TitleBarHeight pixels) reaches into none of the available areas
// are shrunk to fit the primary area and centred in it; other bounds stay as they are.
QRect PlaceOnScreens(const QRect& Bounds, const QList<QRect>& Available, const QRect& Primary);
constexpr int TitleBarHeight = 24;

// The window moved and resized so, over the screens there are now.
void KeepOnScreens(QWidget& Window);
