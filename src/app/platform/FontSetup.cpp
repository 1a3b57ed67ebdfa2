// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FontSetup.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

// The Wine face holds bitmaps only, at these pixel sizes; at any other size Qt spreads the glyphs
// of a smaller one over the larger letter cells.
constexpr int WineFaceStrikes[] = {13, 16, 20};

}  // namespace

bool WindowFontHasAStrike(double DevicePixelRatio) {
    const double pixels = WindowFontPixels * DevicePixelRatio;
    for (const int strike : WineFaceStrikes)
        if (std::abs(pixels - strike) < 0.01) return true;
    return false;
}

void LoadWindowFonts() {
    // Loaded whether or not the system has a face of that name: asking would enumerate every font
    // installed, which costs more than the start of the window itself. Only where every screen
    // draws the window font at one of the face's sizes; elsewhere the scalable substitute stands in.
    bool strikesFit = true;
    for (const QScreen* screen : QGuiApplication::screens())
        strikesFit = strikesFit && WindowFontHasAStrike(screen->devicePixelRatio());
    const QString wineFont = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (strikesFit && QFileInfo::exists(wineFont)) QFontDatabase::addApplicationFont(wineFont);
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
