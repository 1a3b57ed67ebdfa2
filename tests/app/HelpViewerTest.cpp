// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer with the real help file: no sideways scrolling at its default width, Back and
// Forward over the topics visited, Ctrl+F to find a text, Escape to close.
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>

#include "WindowFixture.h"
#include "platform/HelpViewer.h"

namespace {

// Opens the help viewer from the window's menu action on a copy of the real help file and checks
// layout, history and search. SetUp leaves the viewer open and active. Topics are told apart by
// the fragment of the browser's address, which ClickLink changes by a real mouse click on the
// link's text.
class HelpViewerTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        // The copy has to be in place before the action runs, since the viewer shows the file
        // found there.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_HELP_FILE), PathInFolder("Vorn.html")));
        Trigger("helpContentsAction");
        viewer = HelpViewer();
        ASSERT_NE(viewer, nullptr);
        QApplication::setActiveWindow(viewer);
        // Waits until the viewer is active, because the search test checks the keyboard focus,
        // which an inactive window doesn't give.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    }

    void ClickLink(const QString& Text) {
        QTextBrowser* browser = viewer->Browser();
        // Finds the first place of the text in the document, so the link has to come before any
        // other use of the same words.
        const QTextCursor found = browser->document()->find(Text);
        ASSERT_FALSE(found.isNull()) << Text.toStdString();
        QTextCursor inside(browser->document());
        // The middle of the text lies well inside the link: a match from 10 to 25 gives 17. A
        // click at either end could fall just beside it.
        inside.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        browser->setTextCursor(inside);
        // Scrolls before cursorRect is read, as that rectangle is relative to the visible part and
        // the click must land within it.
        browser->ensureCursorVisible();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(inside).center());
        QApplication::processEvents();
    }

    QString Topic() const { return viewer->Browser()->source().fragment(); }

    THelpViewer* viewer = nullptr;
};

TEST_F(HelpViewerTest, TheHelpFitsItsDefaultWidth) {
    ASSERT_FALSE(viewer->FileMissing());
    EXPECT_EQ(viewer->size(), QSize(640, 560));
    // Laid out whole: the widest line is somewhere among the examples at the end.
    QTextBrowser* browser = viewer->Browser();
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(browser->verticalScrollBar()->maximum(), 0);
    // A maximum of 0 means that there is nothing to scroll sideways. The vertical check before it
    // shows that a document longer than the page was laid out.
    EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(browser->document()->size().width(), browser->viewport()->width());
}

TEST_F(HelpViewerTest, BackAndForwardRetraceTheTopicsVisited) {
    auto& back = *viewer->findChild<QToolButton*>("helpBackButton");
    auto& forward = *viewer->findChild<QToolButton*>("helpForwardButton");
    EXPECT_EQ(Topic(), "Vorn");
    EXPECT_FALSE(back.isEnabled());
    ClickLink(QStringLiteral("Worked examples"));
    EXPECT_EQ(Topic(), "Examples");
    EXPECT_TRUE(back.isEnabled());
    back.click();
    EXPECT_EQ(Topic(), "Vorn");
    EXPECT_TRUE(forward.isEnabled());
    forward.click();
    EXPECT_EQ(Topic(), "Examples");
    // After going forward to the examples, the keys must lead back just as the button did.
    QTest::keyClick(viewer, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Topic(), "Vorn");
}

TEST_F(HelpViewerTest, CtrlFFindsTheNextPlaceOfATextAndEscapeCloses) {
    QTest::keyClick(viewer, Qt::Key_F, Qt::ControlModifier);
    auto* box = viewer->findChild<QLineEdit*>("helpFindBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "margin");
    QTest::keyClick(box, Qt::Key_Return);
    // This is a copy of the cursor, so it keeps the first match while the browser moves on to the
    // next.
    const QTextCursor first = viewer->Browser()->textCursor();
    EXPECT_EQ(first.selectedText().toLower(), "margin");
    QTest::keyClick(box, Qt::Key_Return);
    // A later start shows that the second Enter went on and did not find the same place again.
    EXPECT_GT(viewer->Browser()->textCursor().selectionStart(), first.selectionStart());
    EXPECT_FALSE(viewer->FindText(QStringLiteral("no such text anywhere")));

    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
}

}  // namespace
