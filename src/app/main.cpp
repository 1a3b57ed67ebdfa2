// Vorn: the programmable calculator's window.
#include <QApplication>

#include "main_window/MainWindow.h"
#include "platform/ApplicationName.h"
#include "platform/FontConfigPreload.h"
#include "platform/FontSetup.h"

int main(int argc, char* argv[]) {
    TFontConfigPreload fontConfig;
    // The menu bar stays in the window, also on desktops that offer a global one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    NameApplication();
    fontConfig.Wait();
    LoadWindowFonts();
    TMainWindow window;
    window.show();
    return QApplication::exec();
}
