// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs as a document uses them: they start in the document's folder, else in the folder
// last chosen, else in the home folder; and a file that is there is replaced only when the user says so.
#include <QString>
#include <optional>

#include "platform/Dialogs.h"

class QWidget;

// The text after the last '/'.
QString FileNamePart(const QString& Path);

// The folder a file dialog for the document of CurrentFile (empty: none) starts in.
QString StartFolder(const TDialogs& Dialogs, const QString& CurrentFile);

// The open dialog: the chosen file, or nothing on Cancel.
std::optional<QString> ChooseFileToRead(TDialogs& Dialogs, QWidget* Owner, TFileDialogSettings Settings,
                                        const QString& CurrentFile);

// The save dialog, then, for a file that is there, "NAME already exists. Replace it?": the path to
// write, or nothing when the dialog was cancelled or the file is to stay.
std::optional<QString> ChooseFileToWrite(TDialogs& Dialogs, QWidget* Owner, TFileDialogSettings Settings,
                                         const QString& CurrentFile);
