#include "platform/FontSetup.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

void LoadWindowFonts() {
    // Loaded whether or not the system has a face of that name: asking would enumerate every font
    // installed, which costs more than the start of the window itself.
    const QString wineFont = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (QFileInfo::exists(wineFont)) QFontDatabase::addApplicationFont(wineFont);
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
