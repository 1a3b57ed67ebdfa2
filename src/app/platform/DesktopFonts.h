// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's own faces: its fixed-width font for program text, at a size in pixels, which the
// zoom of the panes counts in.
#include <QFont>

QFont DesktopFixedFont();
int DesktopFixedFontPixels();
