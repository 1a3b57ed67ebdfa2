// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpFileLocation.h"

#include <QDir>
#include <QFileInfo>

// Looks on the disk for either file, then lets the folder's name decide: with neither there,
// "/usr/bin/" gives "/usr/share/vorn/Vorn.html" and "/opt/vorn/" gives "/opt/vorn/Vorn.html".
QString HelpFileLocation(const QString& ExeFolder) {
    const QString beside = ExeFolder + QStringLiteral("Vorn.html");
    const QString installed =
        QDir::cleanPath(ExeFolder + QStringLiteral("../share/vorn/Vorn.html"));
    if (QFileInfo(beside).isFile()) return beside;
    if (QFileInfo(installed).isFile()) return installed;
    return QDir(ExeFolder).dirName() == QStringLiteral("bin") ? installed : beside;
}
