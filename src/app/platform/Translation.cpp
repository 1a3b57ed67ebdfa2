// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallTranslation(QCoreApplication& Application, const QLocale& Locale) {
    auto* own = new QTranslator(&Application);
    if (!own->load(Locale, QStringLiteral("vorn"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return false;
    }
    Application.installTranslator(own);
    // The buttons of the standard dialogs (Yes, No, Open) come from Qt's catalogue, if installed.
    auto* qt = new QTranslator(&Application);
    if (qt->load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Application.installTranslator(qt);
    else
        delete qt;
    return true;
}
