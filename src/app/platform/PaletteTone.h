// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the desktop's palette is a dark one (light text on a dark ground), so that the window's
// own colours (comments, marks, highlighted rows) can be picked to stay readable on it.
#include <QColor>
#include <QPalette>

inline bool IsDarkPalette(const QPalette& Colours) {
    return Colours.color(QPalette::Base).lightness() < Colours.color(QPalette::Text).lightness();
}

// Light for a light palette, Dark for a dark one.
inline QColor ForPalette(const QPalette& Colours, const QColor& Light, const QColor& Dark) {
    return IsDarkPalette(Colours) ? Dark : Light;
}
