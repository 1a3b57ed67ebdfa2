// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowStateLocation.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString UserWindowStateFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/vorn.ini");
}

QString WindowStateLocation(const QString& ExecutablePath) {
    const QString beside = ExecutablePath + QStringLiteral(".ini");
    const QFileInfo file(beside);
    // Whatever stands there (a file, a link, even a folder) is the user's choice of place.
    if (file.exists() || file.isSymLink()) return beside;
    // Asked of the system, so a read-only mount and access rules count as well as the mode bits.
    if (::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) == 0) return beside;
    const QString user = UserWindowStateFile();
    return user.isEmpty() ? beside : user;
}
