// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the faces the window names resolve to faithful ones: "Courier New" and "Arial" to their
// metric-compatible substitutes when fontconfig has no alias for them. The window's chrome and
// panes take the desktop's own faces. Call it once the application has its screens.
void LoadWindowFonts();
