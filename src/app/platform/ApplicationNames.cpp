// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ApplicationNames.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "AppSettings.h"

// Registers the application's names with Qt and supplies its title and author texts.
void SetApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("vorn"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QString());
    // Wayland desktops find the icon and the entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("vorn"));
}

QString ApplicationTitle() { return QStringLiteral("Vorn"); }

QString AuthorName() {
    // QStringLiteral takes only a string literal, so the build must define the macro with its
    // quotes.
    const QString name = QStringLiteral(VORN_AUTHOR_NAME);
    // Translated at each call, by the translators installed then.
    return name.isEmpty() ? QCoreApplication::translate("ApplicationNames", "the Vorn developers") : name;
}
