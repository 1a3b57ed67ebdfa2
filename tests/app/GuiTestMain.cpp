// The main of every window test: the window runs headless on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/FontSetup.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn"));
    LoadWindowFonts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
