// SPDX-License-Identifier: GPL-3.0-or-later
// The window-state file beside the executable, read at creation and written at destruction.
#include <QStatusBar>
#include <limits>

#include "WindowFixture.h"
#include "main_window/WindowPlacement.h"
#include "platform/IniFile.h"

namespace {

// The INI file is what links two windows of one test. A window reads it when created and writes it
// when closed or destroyed, so a test seeds the file before Create() and checks it after the
// window has gone.
class WindowStateTest : public WindowFixture {
protected:
    TIniFile Ini() const { return TIniFile(IniPath().toStdString()); }
    // A missing key gives an empty optional, which equals no text, so comparing the result with a
    // string also proves that the key was written.
    std::optional<std::string> Key(const char* Name) const { return Ini().ReadString("Window", Name); }
};

TEST_F(WindowStateTest, FirstStartTakesAShareOfTheScreenCentred) {
    TMainWindow& vorn = Create();
    const QRect first = FirstWindowBounds(vorn.screen()->availableGeometry());
    EXPECT_FALSE(vorn.isMaximized());
    EXPECT_EQ(QRect(vorn.pos(), vorn.size()), first);
    EXPECT_EQ(vorn.WindowStateFileName(), IniPath());

    Destroy();
    EXPECT_EQ(Key("State"), "0");
    EXPECT_EQ(Key("Left"), std::to_string(first.x()));
    EXPECT_EQ(Key("Top"), std::to_string(first.y()));
    EXPECT_EQ(Key("Width"), std::to_string(first.width()));
    EXPECT_EQ(Key("Height"), std::to_string(first.height()));
}

TEST_F(WindowStateTest, TheFirstWindowFitsTheScreenItOpensOn) {
    TMainWindow& vorn = Create();
    vorn.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vorn));
    const QRect available = vorn.screen()->availableGeometry();
    const QRect shown = vorn.frameGeometry();
    EXPECT_TRUE(available.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                           << shown.height() << " on " << available.width() << "x"
                                           << available.height();
    const QSize room = available.size().shrunkBy(FrameAllowance);
    EXPECT_GE(vorn.width(), std::min(FirstWindowLeastWidth, room.width()));
    EXPECT_GE(vorn.height(), std::min(FirstWindowLeastHeight, room.height()));
    // Centred, but for the room kept for a desktop's larger frame.
    EXPECT_LE(std::abs(shown.center().x() - available.center().x()), FrameAllowance.right());
    EXPECT_LE(std::abs(shown.center().y() - available.center().y()), FrameAllowance.top());
    // Everything the window holds is on the screen: the status bar's bottom among it.
    EXPECT_TRUE(available.contains(QRect(vorn.statusBar()->mapToGlobal(QPoint(0, 0)), vorn.statusBar()->size())));
}

TEST_F(WindowStateTest, StoredBoundsComeBackAtTheNextStart) {
    Create();
    window->move(40, 50);
    window->resize(600, 420);
    // The first window must go before Create() runs again: Create() builds the new window before
    // it releases the old one, so the new one would read the file before these bounds were stored.
    Destroy();
    TMainWindow& vorn = Create();
    EXPECT_EQ(vorn.pos(), QPoint(40, 50));
    EXPECT_EQ(vorn.size(), QSize(600, 420));
}

constexpr int Unread = std::numeric_limits<int>::min();

struct ValueRow {
    const char* text;
    // The x position expected of the window; 188, the creation value, marks a text that was
    // refused.
    int left;
};

TEST_F(WindowStateTest, ValuesAreReadAsDecimalOrHexadecimalIntegers) {
    const ValueRow rows[] = {
        {"0x40", 64},
        {"0X40", 64},
        {"$40", 64},
        {"  17", 17},
        {"+17", 17},
        {"-17", -17},
        {"abc", Unread},
        {"", Unread},
        {"12abc", Unread},
        {"0x", Unread},
        {"99999999999", Unread},
        {"1.5", Unread},
    };
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(row.text);
        WriteFile(IniPath(), QByteArray("[Window]\r\nState=0\r\nWidth=300\r\nLeft=") + row.text + "\r\nTop=30\r\n");
        TMainWindow& vorn = Create();
        // A value that is not read keeps the first window's left; a window partly off the screen
        // is moved onto it.
        const int first = FirstWindowBounds(vorn.screen()->availableGeometry()).x();
        EXPECT_EQ(vorn.x(), row.left == Unread ? first : std::max(0, row.left));
        EXPECT_EQ(vorn.y(), 30);
        EXPECT_EQ(vorn.width(), 300);
        Destroy();
    }
}

TEST_F(WindowStateTest, MaximizedStateIgnoresTheCoordinatesAndKeepsThem) {
    WriteFile(IniPath(), "[Window]\nState=1\nLeft=5\nTop=6\nWidth=300\nHeight=200\n");
    TMainWindow& vorn = Create();
    EXPECT_TRUE(vorn.isMaximized());
    vorn.show();
    vorn.showNormal();  // restoring gives the first window's bounds
    QApplication::processEvents();
    EXPECT_EQ(QRect(vorn.pos(), vorn.size()), FirstWindowBounds(vorn.screen()->availableGeometry()));
    vorn.showMaximized();
    QApplication::processEvents();
    Destroy();

    EXPECT_EQ(Key("State"), "1");
    EXPECT_EQ(Key("Left"), "5");
    EXPECT_EQ(Key("Top"), "6");
    EXPECT_EQ(Key("Width"), "300");
    EXPECT_EQ(Key("Height"), "200");
    EXPECT_TRUE(Create().isMaximized());
}

TEST_F(WindowStateTest, OtherSectionsAndKeysOfTheFileSurvive) {
    WriteFile(IniPath(), "; kept\n[Other]\nName=x\n[window]\nleft=10\nwidth=300\nExtra=7\n");
    TMainWindow& vorn = Create();
    EXPECT_EQ(vorn.x(), 10);  // sections and keys match without regard to case
    Destroy();
    EXPECT_EQ(Ini().ReadString("Other", "Name"), "x");
    EXPECT_EQ(Key("Extra"), "7");
    EXPECT_EQ(Key("Left"), "10");
    EXPECT_TRUE(ReadFile(IniPath()).startsWith("; kept\r\n"));
}

TEST_F(WindowStateTest, AnUnwritableFileIsReportedOnStandardErrorAndTheShutdownGoesOn) {
    // Opening a folder for writing fails whatever the permissions, so the test also works for a
    // privileged user.
    ASSERT_TRUE(QDir().mkpath(IniPath()));  // a folder where the file should be
    Create();
    window->show();
    testing::internal::CaptureStderr();
    window->close();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window->isVisible());
    // One line, not an error box at every exit.
    EXPECT_EQ(dialogs->Errors, QStringList{});
    EXPECT_EQ(report, "vorn: Unable to write to " + IniPath().toStdString() + "\n");
    Destroy();  // the state was written on closing: destroying the window does not try again
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
    EXPECT_FALSE(QFile::exists(IniPath() + ".tmp"));
}

}  // namespace
