// The main window as created: controls, menus and shortcuts, caption, about, help, credits.
#include <QAction>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

#include "AppSettings.h"
#include "HelpViewer.h"
#include "WindowFixture.h"

namespace {

using WindowTest = WindowFixture;

TEST_F(WindowTest, OpensWithItsCreationSettingsOnTheDatabasePage) {
    TVornF& vorn = Create();
    EXPECT_EQ(vorn.objectName(), "VornF");
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn");
    EXPECT_EQ(vorn.BaseCaption, "Kels Vorn");
    EXPECT_EQ(vorn.font().family(), "MS Sans Serif");
    EXPECT_EQ(vorn.font().pixelSize(), 13);
    EXPECT_EQ(vorn.book->currentWidget(), vorn.basetab);
    EXPECT_EQ(vorn.StatusText(), "");
    EXPECT_EQ(vorn.StatusBar1->height(), 19);
    EXPECT_EQ(vorn.ExeFolder, folder.path() + "/");
    EXPECT_TRUE(vorn.TableFileName.isEmpty());
    EXPECT_TRUE(vorn.ProgramFileName.isEmpty());

    const QStringList captions = {"Database", "Record", "Program", "Credits"};
    const QList<QWidget*> pages = {vorn.basetab, vorn.recordtab, vorn.programtab, vorn.Creditstab};
    ASSERT_EQ(vorn.book->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vorn.book->tabText(i), captions[i]);
        EXPECT_EQ(vorn.book->widget(i), pages[i]);
    }

    EXPECT_EQ(vorn.editor->Lines(), QStringList{QString()});
    EXPECT_EQ(vorn.logger->Lines(), QStringList(14, QString()));
    EXPECT_EQ(vorn.Interpreter()->LowMargin, -0.1L);
    EXPECT_EQ(vorn.Interpreter()->HighMargin, 0.1L);
}

TEST_F(WindowTest, ProgramPageIsLaidOutFromTopToBottom) {
    TVornF& vorn = Create();
    vorn.book->setCurrentWidget(vorn.programtab);
    vorn.show();
    QApplication::processEvents();
    const auto bottomOf = [&](QWidget* w) { return w->mapTo(vorn.programtab, QPoint(0, w->height())).y(); };
    const auto topOf = [&](QWidget* w) { return w->mapTo(vorn.programtab, QPoint(0, 0)).y(); };
    EXPECT_EQ(vorn.lblprog->height(), 16);
    EXPECT_EQ(vorn.logger->height(), 104);
    EXPECT_EQ(vorn.Splitter1->handleWidth(), 5);
    EXPECT_EQ(topOf(vorn.lblprog), bottomOf(vorn.editor));
    EXPECT_EQ(topOf(vorn.logger), bottomOf(vorn.lblprog) + 5);
    EXPECT_EQ(bottomOf(vorn.logger), vorn.programtab->height());
    EXPECT_EQ(vorn.editor->GutterWidth(), 66);
    EXPECT_EQ(vorn.logger->GutterWidth(), 30);
    EXPECT_EQ(vorn.editor->font().family(), "Courier New");
    EXPECT_EQ(vorn.editor->font().pixelSize(), 17);

    // The splitter hands its space to the output pane.
    vorn.Splitter1->setSizes({vorn.Splitter1->sizes()[0] - 50, 154});
    QApplication::processEvents();
    EXPECT_EQ(vorn.logger->height(), 154);
}

struct MenuRow {
    const char* action;
    const char* menu;
    const char* text;
    QKeySequence shortcut;
};

TEST_F(WindowTest, MenusHoldTheirTextsAndShortcuts) {
    TVornF& vorn = Create();
    const MenuRow rows[] = {
        {"Open1", "&File", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Save1", "&File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SaveAs1", "&File", "Save &As...", {}},
        {"Close1", "&File", "&Close", {}},
        {"Exit1", "&File", "E&xit", {}},
        {"Edit1", "&Record", "&Edit", QKeySequence(Qt::Key_F2)},
        {"Run2", "&Program", "&Run", QKeySequence(Qt::Key_F9)},
        {"Stop1", "&Program", "&Stop", QKeySequence(Qt::CTRL | Qt::Key_F9)},
        {"Open2", "&Program", "&Open...", {}},
        {"Save2", "&Program", "&Save", {}},
        {"SaveAs2", "&Program", "Save &As...", {}},
        {"Close2", "&Program", "&Close", {}},
        {"Content1", "&Help", "Content", QKeySequence(Qt::Key_F1)},
        {"About1", "&Help", "&About", {}},
    };
    QStringList menus;
    for (QAction* menu : vorn.menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Record", "&Program", "&Help"}));
    for (const MenuRow& row : rows) {
        SCOPED_TRACE(row.action);
        auto* action = vorn.findChild<QAction*>(QString::fromLatin1(row.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), row.text);
        EXPECT_EQ(action->shortcut(), row.shortcut);
        bool inMenu = false;
        for (QAction* menu : vorn.menuBar()->actions())
            if (menu->text() == row.menu && menu->menu()->actions().contains(action)) inMenu = true;
        EXPECT_TRUE(inMenu);
    }
    QStringList popup;
    for (QAction* item : vorn.basepop->actions()) popup << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(popup, (QStringList{"Insert Column", "Delete Column", "Append Column", "Append Row", "-",
                                  "Field Name..."}));
}

TEST_F(WindowTest, ShortcutsReachTheirCommands) {
    TVornF& vorn = Create();
    ShowActive();
    vorn.editor->setPlainText("x := 6*7\nprint x");
    QTest::keyClick(&vorn, Qt::Key_F9);
    EXPECT_EQ(vorn.StatusText(), "ready");
    EXPECT_TRUE(LoggerText().startsWith("42\n"));

    QTest::keyClick(&vorn, Qt::Key_F1);
    ASSERT_NE(vorn.HelpViewer(), nullptr);
    EXPECT_TRUE(vorn.HelpViewer()->isVisible());
    vorn.HelpViewer()->close();

    // Ctrl+O opens the table dialog: the Database page's command, whatever it then does.
    bool opened = false;
    QObject::connect(vorn.Open1, &QAction::triggered, [&] { opened = true; });
    dialogs->FileAnswers.push_back(std::nullopt);
    QTest::keyClick(&vorn, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    dialogs->FileAnswers.clear();
}

TEST_F(WindowTest, AltWithAnAccessKeyOpensItsMenuAndTypesNothing) {
    TVornF& vorn = Create();
    ShowActive();
    vorn.book->setCurrentWidget(vorn.programtab);
    vorn.editor->setFocus();
    QWidget* opened = nullptr;
    QTimer::singleShot(50, [&] {
        opened = QApplication::activePopupWidget();
        if (opened) opened->close();
    });
    QTest::keyClick(vorn.editor, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(100);
    EXPECT_EQ(vorn.editor->toPlainText(), "");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, vorn.Run2->associatedObjects().value(0));
}

TEST_F(WindowTest, ExitClosesTheWindow) {
    TVornF& vorn = Create();
    vorn.show();
    vorn.Exit1->trigger();
    EXPECT_FALSE(vorn.isVisible());
    EXPECT_TRUE(QFile::exists(IniPath()));  // the window state was saved on the way out
}

TEST_F(WindowTest, CaptionNamesTheTableFile) {
    TVornF& vorn = Create();
    vorn.TableFileName = folder.path() + "/accounts.csv";
    vorn.UpdateCaption();
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn - accounts.csv");
    vorn.TableFileName.clear();
    vorn.UpdateCaption();
    EXPECT_EQ(vorn.windowTitle(), "Kels Vorn - ");
}

TEST_F(WindowTest, AboutShowsTheMakersAddress) {
    TVornF& vorn = Create();
    vorn.About1->trigger();
    EXPECT_EQ(dialogs->Messages, QStringList{QStringLiteral("Vorn by " VORN_MAKER_EMAIL)});
}

TEST_F(WindowTest, HelpOpensAtTheVornTopicOrReportsAMissingFile) {
    TVornF& vorn = Create();
    vorn.Content1->trigger();
    ASSERT_NE(vorn.HelpViewer(), nullptr);
    EXPECT_TRUE(vorn.HelpViewer()->FileMissing());
    EXPECT_TRUE(vorn.HelpViewer()->Browser()->toPlainText().contains(vorn.ExeFolder + "Vorn.html"));

    WriteFile(PathInFolder("Vorn.html"), "<html><body><p>first</p><h1><a name=\"Vorn\">Vorn</a></h1></body></html>");
    vorn.Content1->trigger();
    EXPECT_FALSE(vorn.HelpViewer()->FileMissing());
    EXPECT_EQ(vorn.HelpViewer()->Browser()->source().fragment(), "Vorn");
    EXPECT_TRUE(vorn.HelpViewer()->Browser()->toPlainText().contains("first"));
    vorn.HelpViewer()->close();
}

TEST_F(WindowTest, CreditsLabelNamesTheAuthor) {
    TVornF& vorn = Create();
    EXPECT_EQ(vorn.Label1->text(), QString(11, '\n') + "Calculator is written by " VORN_AUTHOR_NAME);
    EXPECT_TRUE(vorn.Label1->font().bold());
    EXPECT_EQ(vorn.Label1->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_EQ(vorn.Label1->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(vorn.Label1->alignment() & Qt::AlignHCenter);
}

TEST_F(WindowTest, ShowingTheCreditsPageCentresTheShapesOnce) {
    TVornF& vorn = Create();
    // Stand-ins of the shapes' sizes and places.
    QWidget first(vorn.Creditstab), second(vorn.Creditstab);
    first.setGeometry(144, 24, 193, 89);
    second.setGeometry(176, 232, 137, 89);
    vorn.kwShape1 = &first;
    vorn.kwShape2 = &second;
    vorn.show();
    vorn.book->setCurrentWidget(vorn.Creditstab);
    const int width = vorn.Creditstab->width();
    EXPECT_EQ(first.geometry(), QRect(width / 2 - 193 / 2, 24, 193, 89));
    EXPECT_EQ(second.geometry(), QRect(width / 2 - 137 / 2, 232, 137, 89));

    vorn.resize(vorn.width() + 101, vorn.height());
    QApplication::processEvents();
    EXPECT_EQ(first.x(), width / 2 - 193 / 2);  // not moved again while the page stays

    vorn.book->setCurrentWidget(vorn.programtab);
    vorn.book->setCurrentWidget(vorn.Creditstab);
    EXPECT_EQ(first.x(), vorn.Creditstab->width() / 2 - 193 / 2);
    vorn.kwShape1 = vorn.kwShape2 = nullptr;
}

TEST_F(WindowTest, SyntaxErrorShowsOnTheStatusBarUntilTheRunEnds) {
    TVornF& vorn = Create();
    vorn.Calculator().SetExpression("1+");
    EXPECT_EQ(vorn.StatusText(), "Syntax Error");
    EXPECT_EQ(vorn.Calculator().Value(), 0.0L);

    SetProgram("x := 1+\nprint x");
    EXPECT_EQ(Run(), "ready");  // the run's outcome replaces it
    EXPECT_TRUE(LoggerText().startsWith("0\n"));
}

}  // namespace
