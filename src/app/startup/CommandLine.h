// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's command line: vorn [FILE], -h/--help, --version. Qt's own options (-platform,
// -style, ...) are taken out by the application object before these are read.
#include <QString>
#include <QStringList>

struct TCommandLine {
    enum class TAction { OpenWindow, ShowHelp, ShowVersion, Refuse };
    TAction Action = TAction::OpenWindow;
    QString FileName;  // the file to open in the window; empty for none
    QString Error;     // why the line is refused
};

// Arguments without the program's name.
TCommandLine ParseCommandLine(const QStringList& Arguments);

// Whether the arguments ask only for a text (help or version), which needs no display.
bool AsksForText(const QStringList& Arguments);

// The --help text, naming the window-state file this executable would use.
QString UsageText(const QString& WindowStateFile);
QString VersionText();
