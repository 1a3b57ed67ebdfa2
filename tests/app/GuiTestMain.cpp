// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every window test: the window runs headless on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ApplicationNames.h"
#include "platform/FontSetup.h"

int main(int argc, char* argv[]) {
    // A test may name a screen of its own for the platform ("offscreen:configfile=...").
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetApplicationNames();  // as the shipped window names itself
    LoadWindowFonts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
