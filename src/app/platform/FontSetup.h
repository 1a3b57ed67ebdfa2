#pragma once
// Makes the window's fonts resolve to faithful faces: "MS Sans Serif" from the Wine fonts when it is
// not installed as a system font, and "Courier New" and "Arial" to their metric-compatible
// substitutes when fontconfig has no alias for them.
void LoadWindowFonts();
