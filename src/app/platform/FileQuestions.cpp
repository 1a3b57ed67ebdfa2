// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileQuestions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Runs the file dialogs with a sensible starting folder and remembers the folder of each chosen
// path in the TDialogs object, where StartFolder() finds it next time.
void RememberFolder(TDialogs& Dialogs, const QString& Path) {
    Dialogs.SetLastFolder(QFileInfo(Path).absolutePath());
}

}  // namespace

// Without a slash lastIndexOf() gives -1, so mid(0) returns the whole text.
QString FileNamePart(const QString& Path) { return Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1); }

QString StartFolder(const TDialogs& Dialogs, const QString& CurrentFile) {
    if (!CurrentFile.isEmpty()) {
        const QString folder = QFileInfo(CurrentFile).absolutePath();
        // A folder that has since been removed is passed over for the last one used, then for the
        // home folder.
        if (QFileInfo(folder).isDir()) return folder;
    }
    if (!Dialogs.LastFolder().isEmpty() && QFileInfo(Dialogs.LastFolder()).isDir()) return Dialogs.LastFolder();
    return QDir::homePath();
}

std::optional<QString> ChooseFileToRead(TDialogs& Dialogs, QWidget* Owner, TFileDialogSettings Settings,
                                        const QString& CurrentFile) {
    Settings.InitialFolder = StartFolder(Dialogs, CurrentFile);
    auto path = Dialogs.OpenFile(Owner, Settings);
    if (path) RememberFolder(Dialogs, *path);
    return path;
}

std::optional<QString> ChooseFileToWrite(TDialogs& Dialogs, QWidget* Owner, TFileDialogSettings Settings,
                                         const QString& CurrentFile) {
    Settings.InitialFolder = StartFolder(Dialogs, CurrentFile);
    auto path = Dialogs.SaveFile(Owner, Settings);
    if (!path) return std::nullopt;
    // Remembered before the question, so the folder is kept even when the user answers No.
    RememberFolder(Dialogs, *path);
    // Answering No returns nothing, which the caller cannot tell from a cancelled dialog.
    if (QFileInfo::exists(*path) &&
        !Dialogs.Confirm(Owner, QCoreApplication::translate("FileQuestions", "%1 already exists. Replace it?").arg(FileNamePart(*path))))
        return std::nullopt;
    return path;
}
