// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowStateLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString UserHome() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) return home;
    const passwd* user = ::getpwuid(::getuid());
    if (!user || !user->pw_dir || !*user->pw_dir) return {};
    return QFile::decodeName(user->pw_dir);
}

// CMake's build folders hold a CMakeFiles folder beside the targets they build; an installation does not.
bool InBuildTree(const QFileInfo& Executable) {
    return QFileInfo(Executable.absolutePath() + QStringLiteral("/CMakeFiles")).isDir();
}

}  // namespace

QString UserConfigFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome)) return QDir::cleanPath(configHome);
    const QString home = UserHome();
    if (home.isEmpty()) return {};
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString UserWindowStateFile() {
    const QString folder = UserConfigFolder();
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/vorn/vorn.ini");
}

QString WindowStateLocation(const QString& ExecutablePath) {
    const QString beside = ExecutablePath + QStringLiteral(".ini");
    const QFileInfo file(beside);
    // Whatever stands there (a file, a link, even a folder) is the user's choice of place.
    if (file.exists() || file.isSymLink()) return beside;
    if (InBuildTree(QFileInfo(ExecutablePath))) return beside;
    const QString user = UserWindowStateFile();
    return user.isEmpty() ? beside : user;
}
