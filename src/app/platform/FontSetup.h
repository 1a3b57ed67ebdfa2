// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the window's fonts resolve to faithful faces: "MS Sans Serif" from the Wine fonts when it is
// not installed as a system font, and "Courier New" and "Arial" to their metric-compatible
// substitutes when fontconfig has no alias for them. Call it once the application has its screens.
void LoadWindowFonts();

// The window font's size in pixels, before the screen's scale.
constexpr int WindowFontPixels = 13;
// Whether the bitmap-only Wine face has the window font's size at that scale.
bool WindowFontHasAStrike(double DevicePixelRatio);
