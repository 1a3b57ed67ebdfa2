// Vorn: the programmable calculator's window.
#include <QApplication>
#include <csignal>

#include "main_window/MainWindow.h"
#include "platform/FontConfigPreload.h"
#include "platform/FontSetup.h"

int main(int argc, char* argv[]) {
    // A save beyond the file-size limit then fails with EFBIG and is reported like a full disk,
    // instead of the signal killing the window with its unsaved edits.
    std::signal(SIGXFSZ, SIG_IGN);
    TFontConfigPreload fontConfig;
    // The menu bar stays in the window, also on desktops that offer a global one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vorn"));
    fontConfig.Wait();
    LoadWindowFonts();
    TMainWindow window;
    window.show();
    return QApplication::exec();
}
