// SPDX-License-Identifier: GPL-3.0-or-later
// Vorn: the programmable calculator's window.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <csignal>
#include <cstdio>

#include "documents/PrintableText.h"
#include "main_window/MainWindow.h"
#include "main_window/WindowStateLocation.h"
#include "platform/FontConfigPreload.h"
#include "platform/FontSetup.h"
#include "platform/Translation.h"
#include "platform/ApplicationNames.h"
#include "startup/CommandLine.h"
#include "startup/TestCloseHook.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help and version are answered without a display.
int AnswerWithText(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    SetApplicationNames();
    const TCommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
    const QString text = line.Action == TCommandLine::TAction::ShowVersion
                             ? VersionText()
                             : UsageText(WindowStateLocation(QCoreApplication::applicationFilePath()));
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A save beyond the file-size limit then fails with EFBIG and is reported like a full disk,
    // instead of the signal killing the window with its unsaved edits.
    std::signal(SIGXFSZ, SIG_IGN);
    if (AsksForText(ArgumentsOf(argc, argv))) return AnswerWithText(argc, argv);
    TFontConfigPreload fontConfig;
    // The menu bar stays in the window, also on desktops that offer a global one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    SetApplicationNames();
    // The application object has taken out its own options (-platform, -style, ...).
    const TCommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
    if (line.Action == TCommandLine::TAction::Refuse) {
        std::fprintf(stderr, "vorn: %s\nTry 'vorn --help'.\n", vorn::PrintableText(line.Error.toLocal8Bit().toStdString()).c_str());
        fontConfig.Wait();  // the configuration is read completely before the application ends
        return 2;
    }
    fontConfig.Wait();
    LoadWindowFonts();
    InstallTranslation(application, QLocale());
    TMainWindow window;
    window.show();
    if (!line.FileName.isEmpty()) window.OpenFile(QFileInfo(line.FileName).absoluteFilePath());
    CloseWhenTestAsks(window);
    return QApplication::exec();
}
