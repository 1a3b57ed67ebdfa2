// Vorn: the programmable calculator's window.
#include <QApplication>
#include <QFontDatabase>
#include <cstdio>

#include "CalculatorU.h"
#include "FontSetup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vorn"));
    LoadWindowFonts();
    TVornF VornF;
    VornF.show();
    return QApplication::exec();
}
