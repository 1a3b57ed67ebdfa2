// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

int DesktopFixedFontPixels() {
    // The desktop names a size in points; the panes zoom in whole pixels.
    return std::max(8, QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).pixelSize());
}

QFont DesktopFixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(DesktopFixedFontPixels());
    return font;
}
