// SPDX-License-Identifier: GPL-3.0-or-later
// The window started as the executable starts it, with the font configuration read early on a
// thread of its own, resolves every face exactly as a window started without that.
#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

#include "main_window/MainWindow.h"
#include "platform/FontConfigPreload.h"
#include "platform/FontSetup.h"

namespace {

// The test program starts itself twice as a child process, once for each way of starting the
// window, and compares the two listings as text. When this option is the first of three arguments,
// main takes the child's part and prints the faces; otherwise it runs the tests. WindowFaces
// starts the child and hands back its output. Since each start has a process of its own, fonts
// loaded in one cannot affect the other.
const char* const FacesOption = "--print-window-faces";

// Every named widget of a new window with the face it resolves to, one per line.
int PrintWindowFaces(int argc, char* argv[], bool ReadConfigurationEarly, const QString& Folder) {
    // Started before QApplication is constructed and waited for right after, so the reading runs
    // beside the construction. For the late start the optional stays empty and both steps fall
    // away.
    std::optional<TFontConfigPreload> fontConfig;
    if (ReadConfigurationEarly) fontConfig.emplace();
    QApplication application(argc, argv);
    if (fontConfig) fontConfig->Wait();
    LoadWindowFonts();
    TMainWindow::TOptions options;
    options.ExecutablePath = Folder + QStringLiteral("/vorn");
    TMainWindow window(std::move(options));
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (const QWidget* widget : widgets) {
        if (widget->objectName().isEmpty()) continue;
        const QFontInfo face(widget->font());
        std::printf("%s: %s %d px, weight %d%s\n", qPrintable(widget->objectName()), qPrintable(face.family()),
                    face.pixelSize(), face.weight(), face.italic() ? ", italic" : "");
    }
    return 0;
}

QString WindowFaces(const char* Start) {
    QTemporaryDir folder;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(FacesOption), QString::fromLatin1(Start), folder.path()});
    // If both children failed, the two results would be this same text and compare equal, which is
    // why the test also looks for two known widgets.
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return QStringLiteral("the window did not start");
    return QString::fromUtf8(child.readAllStandardOutput());
}

TEST(WindowStartTest, FacesAreTheSameWithTheFontConfigurationReadEarly) {
    const QString early = WindowFaces("early");
    const QString late = WindowFaces("late");
    EXPECT_TRUE(early.contains(QStringLiteral("\neditor: "))) << early.toStdString();
    EXPECT_TRUE(early.contains(QStringLiteral("\nauthorLabel: "))) << early.toStdString();
    EXPECT_EQ(early.toStdString(), late.toStdString());
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Decided before any application object exists: PrintWindowFaces constructs its own
    // QApplication, and a process can hold only one at a time.
    if (argc == 4 && std::strcmp(argv[1], FacesOption) == 0) {
        const bool early = std::strcmp(argv[2], "early") == 0;
        return PrintWindowFaces(argc, argv, early, QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
