// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as created: controls, menus and shortcuts, caption, about, help, credits.
#include <QAction>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>

#include "AppSettings.h"
#include "platform/ApplicationNames.h"
#include "VornVersion.h"
#include "WindowFixture.h"
#include "platform/DesktopFonts.h"
#include "platform/HelpViewer.h"

namespace {

using WindowTest = WindowFixture;

// The window is read as Create() leaves it, without being shown, so the start page, the status
// bar's height and the blank output lines must all be in place once construction ends.
TEST_F(WindowTest, OpensWithItsCreationSettingsOnTheDatabasePage) {
    TMainWindow& vorn = Create();
    EXPECT_EQ(vorn.objectName(), "VornF");
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn");
    EXPECT_EQ(vorn.BaseCaption(), "Kels Vorn");
    // The desktop's own face in the chrome.
    for (const QWidget* chrome : {static_cast<QWidget*>(vorn.menuBar()), static_cast<QWidget*>(Pages().tabBar()),
                                  static_cast<QWidget*>(vorn.statusBar())})
        EXPECT_EQ(chrome->font().family(), QApplication::font().family()) << chrome->objectName().toStdString();
    EXPECT_EQ(Pages().currentWidget(), &DatabasePage());
    EXPECT_EQ(vorn.StatusText(), "");
    EXPECT_EQ(vorn.statusBar()->height(), 19);
    // The fixture passes the path of an executable named vorn inside its folder; the name is cut
    // off and the slash stays, so a file name can be appended directly.
    EXPECT_EQ(vorn.ExeFolder(), folder.path() + "/");
    EXPECT_TRUE(DatabasePage().TableFileName().isEmpty());
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());

    // The two lists run in parallel: entry i of one describes entry i of the other, so a page
    // added to one needs its partner at the same index.
    QStringList captions = {"Database", "Record", "Program", "Credits"};
    QList<QWidget*> pages = {&DatabasePage(), &RecordPage(), &ProgramPage(), &CreditsPage()};
#ifdef VORN_HAVE_CHARTS
    // The Chart page stands between Program and Credits; the others keep their places.
    captions.insert(3, "Chart");
    pages.insert(3, &Child<QWidget>("chartPage"));
#endif
    // The loop runs over the captions alone and would not notice a surplus page at the end; the
    // count catches it.
    ASSERT_EQ(Pages().count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(Pages().tabText(i), captions[i]);
        EXPECT_EQ(Pages().widget(i), pages[i]);
    }

    // An empty editor counts as one empty line, not as no lines.
    EXPECT_EQ(Editor().Lines(), QStringList{QString()});
    EXPECT_EQ(OutputPane().Lines(), QStringList(14, QString()));
    // The margins are compared exactly, so the literals need their L: where long double is wider
    // than double, 0.1 and 0.1L are different values.
    EXPECT_EQ(vorn.Interpreter()->LowMargin, -0.1L);
    EXPECT_EQ(vorn.Interpreter()->HighMargin, 0.1L);
}

TEST_F(WindowTest, ProgramPageIsLaidOutFromTopToBottom) {
    TMainWindow& vorn = Create();
    // A tab page that is not current stays hidden and may not be laid out yet, so the page is
    // chosen before the window is shown and the geometry is read.
    Pages().setCurrentWidget(&ProgramPage());
    vorn.show();
    QApplication::processEvents();
    // The bottom is the first row below the widget, not its last row, so two widgets that touch
    // give equal numbers. Both helpers map to the page, which makes widgets with different parents
    // comparable.
    const auto bottomOf = [&](QWidget* w) { return w->mapTo(&ProgramPage(), QPoint(0, w->height())).y(); };
    const auto topOf = [&](QWidget* w) { return w->mapTo(&ProgramPage(), QPoint(0, 0)).y(); };
    EXPECT_EQ(RunTimeLabel().height(), 16);
    EXPECT_EQ(Child<QSplitter>("splitter").handleWidth(), 5);
    EXPECT_EQ(topOf(&RunTimeLabel()), bottomOf(&Editor()));
    // The 5 is the splitter's handle measured above: the label belongs to the upper part and the
    // handle lies between it and the output pane.
    EXPECT_EQ(topOf(&OutputPane()), bottomOf(&RunTimeLabel()) + 5);
    EXPECT_EQ(bottomOf(&OutputPane()), ProgramPage().height());
    EXPECT_EQ(Editor().GutterWidth(), 66);
    EXPECT_EQ(OutputPane().GutterWidth(), 30);
    // The desktop's fixed-width face in both panes.
    for (const TCodeEditor* pane : {&Editor(), &OutputPane()}) {
        EXPECT_EQ(pane->font().family(), DesktopFixedFont().family());
        EXPECT_EQ(pane->font().pixelSize(), DesktopFixedFontPixels());
    }

    // The splitter hands its space to the output pane.
    const int before = OutputPane().height();
    // What one part loses the other gains, so the total stays the same and the splitter has
    // nothing to redistribute: sizes of 300 and 100 become 250 and 150.
    Child<QSplitter>("splitter")
        .setSizes({Child<QSplitter>("splitter").sizes()[0] - 50, Child<QSplitter>("splitter").sizes()[1] + 50});
    QApplication::processEvents();
    EXPECT_EQ(OutputPane().height(), before + 50);
}

TEST_F(WindowTest, TheOutputPaneKeepsItsShareOfTheProgramPageAsTheWindowGrows) {
    TMainWindow& vorn = Create();
    Pages().setCurrentWidget(&ProgramPage());
    vorn.resize(800, 600);
    vorn.show();
    QApplication::processEvents();
    const double share = double(OutputPane().height()) / ProgramPage().height();
    // The bounds give the later comparison its worth: a pane collapsed to nothing would keep its
    // share of 0 at any window size.
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.35);
    vorn.resize(1600, 1200);
    QApplication::processEvents();
    // Parts of fixed height, such as the label and the handle, do not grow with the window, so the
    // share may drift a little: from 0.25 it may end anywhere between 0.22 and 0.28.
    EXPECT_NEAR(double(OutputPane().height()) / ProgramPage().height(), share, 0.03);
}

// One expected command: its object name, the title of its menu and its text, both with their
// ampersands, and its shortcut, where an empty sequence means that it has none.
struct MenuRow {
    const char* action;
    const char* menu;
    const char* text;
    QKeySequence shortcut;
};

TEST_F(WindowTest, MenusHoldTheirTextsAndShortcuts) {
    TMainWindow& vorn = Create();
    const MenuRow rows[] = {
        {"openTableAction", "&File", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"saveTableAction", "&File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"saveTableAsAction", "&File", "Save &As...", {}},
        {"closeTableAction", "&File", "&Close", {}},
        {"exitAction", "&File", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"editRecordAction", "&Record", "&Edit", QKeySequence(Qt::Key_F2)},
        {"runProgramAction", "&Program", "&Run", QKeySequence(Qt::Key_F9)},
        {"stopProgramAction", "&Program", "&Stop", QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {"openProgramAction", "&Program", "&Open...", {}},
        {"saveProgramAction", "&Program", "Sa&ve", {}},  // S is Stop's
        {"saveProgramAsAction", "&Program", "Save &As...", {}},
        {"closeProgramAction", "&Program", "&Close", {}},
        {"helpContentsAction", "&Help", "Content", QKeySequence(Qt::Key_F1)},
        {"aboutAction", "&Help", "&About", {}},
    };
    QStringList menus;
    for (QAction* menu : vorn.menuBar()->actions()) menus << menu->text();
    // View holds the debugger's panes.
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Record", "&Program", "&View", "&Help"}));
    for (const MenuRow& row : rows) {
        SCOPED_TRACE(row.action);
        // A plain search gives null for a missing action, which the assertion reports under the
        // row's trace; Child() would throw instead.
        auto* action = vorn.findChild<QAction*>(QString::fromLatin1(row.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), row.text);
        EXPECT_EQ(action->shortcut(), row.shortcut);
        // The search by name finds an action anywhere in the window, so its place in the expected
        // menu has to be shown separately.
        bool inMenu = false;
        for (QAction* menu : vorn.menuBar()->actions())
            if (menu->text() == row.menu && menu->menu()->actions().contains(action)) inMenu = true;
        EXPECT_TRUE(inMenu);
    }
    QStringList popup;
    // A separator is written as a dash, so its position in the popup is checked along with the
    // commands.
    for (QAction* item : Child<QMenu>("gridMenu").actions()) popup << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(popup, (QStringList{"Insert Column", "Delete Column", "Append Column", "Append Row", "-",
                                  "Field Name..."}));
}

TEST_F(WindowTest, ShortcutsReachTheirCommands) {
    TMainWindow& vorn = Create();
    ShowActive();
    Editor().setPlainText("x := 6*7\nprint x");
    // Nothing waits between the key and the checks, so the run must be over, its output written,
    // by the time keyClick returns.
    QTest::keyClick(&vorn, Qt::Key_F9);
    EXPECT_EQ(vorn.StatusText(), "ready");
    EXPECT_TRUE(LoggerText().startsWith("42\n"));

    QTest::keyClick(&vorn, Qt::Key_F1);
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_TRUE(HelpViewer()->isVisible());
    HelpViewer()->close();

    // Ctrl+O opens the table dialog: the Database page's command, whatever it then does.
    bool opened = false;
    // The connection lives as long as the action, but the flag only as long as the test body:
    // nothing may trigger the action after the body ends.
    QObject::connect(&Child<QAction>("openTableAction"), &QAction::triggered, [&] { opened = true; });
    // The answer is queued before the key is sent, because the command may ask for a file while
    // keyClick is still running.
    dialogs->FileAnswers.push_back(std::nullopt);
    QTest::keyClick(&vorn, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    dialogs->FileAnswers.clear();
}

TEST_F(WindowTest, AltWithAnAccessKeyOpensItsMenuAndTypesNothing) {
    Create();
    ShowActive();
    Pages().setCurrentWidget(&ProgramPage());
    Editor().setFocus();
    QWidget* opened = nullptr;
    // The timer is set before the key and fires during the wait below, while the menu is open.
    // That wait must stay longer than the 50 ms, or the callback could write to a local that is
    // gone.
    QTimer::singleShot(50, [&] {
        opened = QApplication::activePopupWidget();
        if (opened) opened->close();
    });
    QTest::keyClick(&Editor(), Qt::Key_P, Qt::AltModifier);
    QTest::qWait(100);
    EXPECT_EQ(Editor().toPlainText(), "");
    ASSERT_NE(opened, nullptr);
    // The popup is identified as the object the Run command was added to. With no such object
    // value(0) gives null, which cannot equal the popup found.
    EXPECT_EQ(opened, Child<QAction>("runProgramAction").associatedObjects().value(0));
}

TEST_F(WindowTest, ExitClosesTheWindow) {
    TMainWindow& vorn = Create();
    vorn.show();
    Trigger("exitAction");
    EXPECT_FALSE(vorn.isVisible());
    EXPECT_TRUE(QFile::exists(IniPath()));  // the window state was saved on the way out

    // Ctrl+Q is Exit, also typed into the editor; unsaved work is asked about as on every close.
    Create();
    // The second Create() has destroyed the first window, so the reference vorn is dangling from
    // here on; the rest goes through window and the new dialogs.
    ShowEditorActive();
    QTest::keyClicks(&Editor(), "print 1");
    // Each close takes one answer. Cancel keeps the window and leaves the text unsaved, so the
    // second Ctrl+Q has to ask again, and No then lets the window go.
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::Cancel);
    QTest::keyClick(&Editor(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the program Untitled?"});
    dialogs->ChoiceAnswers.push_back(TDialogs::TChoice::No);
    QTest::keyClick(&Editor(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, CaptionNamesTheTableFile) {
    TMainWindow& vorn = Create();
    // The page's signal is emitted directly, so no table has to be loaded and the file need not
    // exist. The caption takes the last part of the path; an empty name still leaves the dash
    // behind.
    emit DatabasePage().TableNamed(folder.path() + "/accounts.csv");
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn - accounts.csv");
    emit DatabasePage().TableNamed(QString());
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn - ");
}

TEST_F(WindowTest, AboutShowsTheMakersAddressAndTheVersion) {
    Create();
    Trigger("aboutAction");
    // The star reads the first character of the string, which is zero when the string is empty;
    // the author's name is then expected in place of the address.
    const QString maker = *VORN_MAKER_EMAIL ? VORN_MAKER_EMAIL : AuthorName();  // no made-up address
    EXPECT_EQ(dialogs->Messages, QStringList{"Vorn by " + maker + "\nVersion " VORN_VERSION});
}

TEST_F(WindowTest, HelpOpensAtTheVornTopicOrReportsAMissingFile) {
    TMainWindow& vorn = Create();
    Trigger("helpContentsAction");
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_TRUE(HelpViewer()->FileMissing());
    EXPECT_TRUE(HelpViewer()->Browser()->toPlainText().contains(vorn.ExeFolder() + "Vorn.html"));

    // The file appears only after the first attempt has failed, so the second one shows that the
    // command looks for it anew. The anchor comes after a paragraph, and both the fragment and
    // that paragraph's text are checked.
    WriteFile(PathInFolder("Vorn.html"), "<html><body><p>first</p><h1><a name=\"Vorn\">Vorn</a></h1></body></html>");
    Trigger("helpContentsAction");
    EXPECT_FALSE(HelpViewer()->FileMissing());
    EXPECT_EQ(HelpViewer()->Browser()->source().fragment(), "Vorn");
    EXPECT_TRUE(HelpViewer()->Browser()->toPlainText().contains("first"));
    HelpViewer()->close();
}

TEST_F(WindowTest, CreditsLabelNamesTheAuthor) {
    Create();
    // Eleven line breaks come first, so the text itself stands on the label's twelfth line.
    EXPECT_EQ(Child<QLabel>("authorLabel").text(), QString(11, '\n') + "Calculator is written by " + AuthorName());
    EXPECT_EQ(AuthorName(), *VORN_AUTHOR_NAME ? VORN_AUTHOR_NAME : "the Vorn developers");
    EXPECT_TRUE(Child<QLabel>("authorLabel").font().bold());
    EXPECT_EQ(Child<QLabel>("authorLabel").palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_EQ(Child<QLabel>("authorLabel").palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(Child<QLabel>("authorLabel").alignment() & Qt::AlignHCenter);
}

TEST_F(WindowTest, TheAuthorsLineLiesClearOfBothShapesWhateverTheDesktopsFont) {
    const QFont desktop = QApplication::font();
    for (const int pixels : {9, 13, 20, 32}) {
        SCOPED_TRACE(pixels);
        QFont font = desktop;
        font.setPixelSize(pixels);
        // The font is set before the window is created, so each round builds its widgets and their
        // layout with that size.
        QApplication::setFont(font);
        TMainWindow& vorn = Create();
        vorn.show();
        Pages().setCurrentWidget(&CreditsPage());
        QApplication::processEvents();
        const QLabel& label = Child<QLabel>("authorLabel");
        const QFontMetrics metrics(label.font());
        const QString line = label.text().trimmed();
        const QRect contents = label.contentsRect();
        // The label's text is rebuilt as a rectangle: eleven lines down, as wide as the text
        // without its breaks, then centred. With a line spacing of 16 and contents 480 wide from
        // 0,0, a text 200 wide starts at x 139, y 176.
        QRect drawn(0, contents.top() + 11 * metrics.lineSpacing(), metrics.horizontalAdvance(line), metrics.height());
        drawn.moveLeft(contents.center().x() - drawn.width() / 2);
        // The shapes' geometry is relative to their parent, so the rectangle is mapped to the page
        // before the two are compared; this holds while the shapes are direct children of the
        // page.
        const QRect onPage(label.mapTo(&CreditsPage(), drawn.topLeft()), drawn.size());
        EXPECT_FALSE(onPage.intersects(Child<QWidget>("webLink").geometry()));
        EXPECT_FALSE(onPage.intersects(Child<QWidget>("mailLink").geometry()));
        Destroy();
    }
    // The font belongs to the whole application and would carry over into later tests. The loop's
    // checks are EXPECTs, so a failed one still gets here.
    QApplication::setFont(desktop);
}

TEST_F(WindowTest, TheVariablesDockIsCompactAndLeavesEveryPageTabInView) {
    TMainWindow& vorn = Create();
    vorn.show();
    Trigger("variablesAction");
    // Three assignments give the table at least three rows, so there is a row 0 to measure.
    SetProgram("alpha := 1\nbeta := 2\ngamma := 3");
    Run();
    QApplication::processEvents();
    const QWidget& dock = Child<QWidget>("variablesDock");
    ASSERT_TRUE(dock.isVisible());
    EXPECT_LE(dock.width(), vorn.width() / 3);
    const auto& table = Child<QTableView>("variablesTable");
    ASSERT_GE(table.model()->rowCount(), 3);
    // The limit follows the font: with a height of 17 a row may take up to 25 pixels.
    EXPECT_LE(table.rowHeight(0), table.fontMetrics().height() + 8);
    // Every tab is drawn whole: no scroll arrows in the tab bar.
    const QTabBar& tabs = *Pages().tabBar();
    for (int i = 0; i < tabs.count(); ++i)
        EXPECT_TRUE(tabs.rect().contains(tabs.tabRect(i))) << tabs.tabText(i).toStdString();
}

TEST_F(WindowTest, ShowingTheCreditsPageCentresTheShapesOnce) {
    TMainWindow& vorn = Create();
    QWidget& first = Child<QWidget>("webLink");
    QWidget& second = Child<QWidget>("mailLink");
    // These are the places before the page is first shown, asserted so that the later moves have a
    // known start.
    ASSERT_EQ(first.geometry(), QRect(144, 24, 193, 89));
    ASSERT_EQ(second.geometry(), QRect(176, 232, 137, 89));
    vorn.show();
    Pages().setCurrentWidget(&CreditsPage());
    const int width = CreditsPage().width();
    // The halves are whole-number divisions, 96 and 68: on a page 480 wide the shapes start at 144
    // and 172. No events are processed first, so the page change itself must centre them.
    EXPECT_EQ(first.geometry(), QRect(width / 2 - 193 / 2, 24, 193, 89));
    EXPECT_EQ(second.geometry(), QRect(width / 2 - 137 / 2, 232, 137, 89));

    // A growth of 101 would shift a centred shape by about 50 pixels, far more than rounding could
    // hide.
    vorn.resize(vorn.width() + 101, vorn.height());
    QApplication::processEvents();
    EXPECT_EQ(first.x(), width / 2 - 193 / 2);  // not moved again while the page stays

    // Leaving the page and coming back centres the shapes again, now for the new width.
    Pages().setCurrentWidget(&ProgramPage());
    Pages().setCurrentWidget(&CreditsPage());
    EXPECT_EQ(first.x(), CreditsPage().width() / 2 - 193 / 2);
}

TEST_F(WindowTest, SyntaxErrorShowsOnTheStatusBarUntilTheRunEnds) {
    TMainWindow& vorn = Create();
    // The calculator is given the expression directly, with no run around it, so nothing replaces
    // the message on the status bar.
    vorn.Calculator().SetExpression("1+");
    EXPECT_EQ(vorn.StatusText(), "Syntax Error");
    EXPECT_EQ(vorn.Calculator().Value(), 0.0L);

    SetProgram("x := 1+\nprint x");
    EXPECT_EQ(Run(), "ready (syntax error in line 1)");  // the run's outcome replaces it
    EXPECT_TRUE(LoggerText().startsWith("0\n"));
}

}  // namespace
