/*
 * Gives the font names the window asks for a usable face where they are not installed, first by
 * loading a Wine font file, then by naming substitutes.
 */
#include "FontSetup.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

void LoadWindowFonts() {
    if (!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))) {
        const QString wineFont = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
        if (QFileInfo::exists(wineFont)) QFontDatabase::addApplicationFont(wineFont);
    }
    // Qt turns to a substitute only when the named family is missing.
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
