// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FontSetup.h"

#include <QFont>

// Registers fallback families with Qt's font matching, which turns to them only when the named
// family is missing.
void LoadWindowFonts() {
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
