// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CommandLine.h"

#include "VornVersion.h"

namespace {

// Turns the arguments into one action for the program, with the file to open or the reason for
// refusal. ParseCommandLine reads from left to right, and the first help, version or unknown
// option settles the result at once; everything else is gathered as file names and counted at the
// end. AsksForText is a separate scan over the same words that builds no result. In both, "--"
// ends the options.
bool IsHelp(const QString& Argument) {
    return Argument == QStringLiteral("-h") || Argument == QStringLiteral("--help");
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& Arguments) {
    TCommandLine line;
    QStringList files;
    bool optionsEnd = false;
    for (const QString& argument : Arguments) {
        // Only the first "--" is dropped; a second one falls through to the file names, as does
        // "-h" after it.
        if (!optionsEnd && argument == QStringLiteral("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && IsHelp(argument)) {
            line.Action = TCommandLine::TAction::ShowHelp;
            return line;
        } else if (!optionsEnd && argument == QStringLiteral("--version")) {
            line.Action = TCommandLine::TAction::ShowVersion;
            return line;
        } else if (!optionsEnd && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // A lone "-" does not get here, because of the size check, and counts as a file name.
            line.Action = TCommandLine::TAction::Refuse;
            line.Error = QStringLiteral("unknown option '%1'").arg(argument);
            return line;
        } else {
            files.append(argument);
        }
    }
    // Counting waits until all arguments are read, so "a b --help" shows the help, while "a b" is
    // refused with "not 2".
    if (files.size() > 1) {
        line.Action = TCommandLine::TAction::Refuse;
        line.Error = QStringLiteral("only one FILE can be opened, not %1").arg(files.size());
        return line;
    }
    // Without a file the defaults stand: OpenWindow and an empty FileName.
    if (!files.isEmpty()) line.FileName = files.front();
    return line;
}

bool AsksForText(const QStringList& Arguments) {
    for (const QString& argument : Arguments) {
        if (argument == QStringLiteral("--")) return false;
        if (IsHelp(argument) || argument == QStringLiteral("--version")) return true;
    }
    return false;
}

QString UsageText(const QString& WindowStateFile) {
    return QStringLiteral(
               "Usage: vorn [FILE]\n"
               "The programmable calculator's window. A FILE given is opened in it: a table (*.csv)\n"
               "on the Database page, any other file as a program (*.kcp) on the Program page.\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "      --version  show the version and exit\n"
               "\n"
               "The window's place, size and state are kept in vorn.ini beside the executable when\n"
               "that file exists or its folder is writable, otherwise in $XDG_CONFIG_HOME/vorn/vorn.ini\n"
               "(by default ~/.config/vorn/vorn.ini). Here that is:\n"
               "  %1\n")
        .arg(WindowStateFile);
}

// VORN_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
QString VersionText() { return QStringLiteral("vorn " VORN_VERSION "\n"); }
