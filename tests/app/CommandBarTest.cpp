// SPDX-License-Identifier: GPL-3.0-or-later
// The commands a user reaches first: the toolbar, the Edit menu and Program > New. The toolbar
// gives the menus' commands, the Edit menu acts on the widget in focus, every command has an
// accessible name and keys of its own, and New offers unsaved work for saving first.
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "DatabaseGridDriver.h"
#include "WindowFixture.h"
#include "editor/LineMarks.h"
#include "main_window/EditMenu.h"

namespace {

namespace driver = database_grid_driver;
using TChoice = TDialogs::TChoice;

class CommandBarTest : public WindowFixture {
protected:
    void SetUp() override {
        Create();
        ShowActive();
    }

    QToolBar& ToolBar() const { return Child<QToolBar>("mainToolBar"); }
    QMenu& EditMenu() const { return Child<QMenu>("editMenu"); }

    void OpenTable(const QByteArray& Bytes) {
        const QString path = PathInFolder(QStringLiteral("data.csv"));
        WriteFile(path, Bytes);
        dialogs->FileAnswers.push_back(path);
        Trigger("openTableAction");
    }

    // The filter of the file dialog that Command asked for, which the test cancels.
    QString FilterAskedBy(const std::function<void()>& Command) {
        dialogs->FileAnswers.push_back(std::nullopt);
        const std::size_t before = dialogs->FileRequests.size();
        Command();
        if (dialogs->FileRequests.size() != before + 1) return QStringLiteral("(no file dialog)");
        return dialogs->FileRequests.back().Settings.Filter;
    }

    // Typed at the end of the editor's text, as a user changes the program.
    void TypeIntoEditor(const QString& Text) {
        Pages().setCurrentWidget(&ProgramPage());
        Editor().setFocus();
        Editor().moveCursor(QTextCursor::End);
        QTest::keyClicks(&Editor(), Text);
    }

    // Ctrl+Key to the widget in focus, as the keyboard sends it.
    void PressCtrl(Qt::Key Key, Qt::KeyboardModifiers More = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), Key, Qt::ControlModifier | More);
        QApplication::processEvents();
    }
};

// The menu items that hold Action, outside the toolbar.
QList<QMenu*> MenusHolding(const QAction& Action) {
    QList<QMenu*> menus;
    for (QObject* holder : Action.associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder)) menus << menu;
    return menus;
}

bool HasAccessKey(const QString& Text) {
    for (qsizetype i = 0; i + 1 < Text.size(); ++i)
        if (Text[i] == QLatin1Char('&')) {
            if (Text[i + 1] != QLatin1Char('&')) return true;
            ++i;
        }
    return false;
}

TEST_F(CommandBarTest, ToolBarOpenAndSaveActOnTheDocumentThatCtrlOAndCtrlSDoOnEachPage) {
    const QString table = QStringLiteral("Comma Separated Values|*.csv");
    const QString program = QStringLiteral("Calculator Programs|*.kcp");
    const struct {
        const char* Page;
        QString Filter;
    } rows[] = {{"databasePage", table}, {"recordPage", table}, {"programPage", program}, {"creditsPage", table}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Page);
        Pages().setCurrentWidget(&Child<QWidget>(row.Page));
        QApplication::processEvents();
        EXPECT_EQ(FilterAskedBy([this] { Trigger("toolBarOpenAction"); }), row.Filter);
        EXPECT_EQ(FilterAskedBy([this] { PressCtrl(Qt::Key_O); }), row.Filter);
        // Nothing is named yet, so Save asks for a name as Save As does.
        EXPECT_EQ(FilterAskedBy([this] { Trigger("toolBarSaveAction"); }), row.Filter);
        EXPECT_EQ(FilterAskedBy([this] { PressCtrl(Qt::Key_S); }), row.Filter);
    }
}

TEST_F(CommandBarTest, ToolBarButtonsGiveTheMenusCommands) {
    for (const char* name : {"newProgramAction", "runProgramAction", "stopProgramAction", "stepAction",
                             "continueAction", "toggleBreakpointAction"}) {
        SCOPED_TRACE(name);
        QAction& action = Child<QAction>(name);
        EXPECT_TRUE(ToolBar().actions().contains(&action));
        EXPECT_FALSE(MenusHolding(action).isEmpty());
        EXPECT_FALSE(action.icon().isNull());
    }
    // A click on Run runs the editor's program, as F9 does; Toggle Breakpoint marks the caret's line.
    Pages().setCurrentWidget(&ProgramPage());
    SetProgram(QStringLiteral("a := 6*7\nprint a"));
    QTest::mouseClick(ToolBar().widgetForAction(&Child<QAction>("runProgramAction")), Qt::LeftButton);
    EXPECT_EQ(window->StatusText(), "ready");
    EXPECT_TRUE(LoggerText().contains(QStringLiteral("42")));
    QTest::mouseClick(ToolBar().widgetForAction(&Child<QAction>("toggleBreakpointAction")), Qt::LeftButton);
    EXPECT_EQ(ProgramPage().BreakpointLines(), QList<int>{ProgramPage().CaretLine()});
}

TEST_F(CommandBarTest, EveryToolBarAndEditCommandHasAnAccessibleNameAndKeys) {
    for (QAction* action : ToolBar().actions()) {
        if (action->isSeparator()) continue;
        auto* button = qobject_cast<QToolButton*>(ToolBar().widgetForAction(action));
        ASSERT_NE(button, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        const QString name = accessible->text(QAccessible::Name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty()) << action->objectName().toStdString();
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        // From the keyboard: a key of its own or an item of a menu with an access key; Open and
        // Save are File's or Program's, as the page shown says (the test above).
        if (action->objectName().startsWith(QLatin1String("toolBar"))) continue;
        bool reachable = !action->shortcut().isEmpty();
        for (const QMenu* menu : MenusHolding(*action))
            reachable |= HasAccessKey(action->text()) && HasAccessKey(menu->title());
        EXPECT_TRUE(reachable);
    }

    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&EditMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(HasAccessKey(EditMenu().title()));
    const QList<QAction*> items = EditMenu().actions();
    for (QAction* action : items) {
        if (action->isSeparator()) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(HasAccessKey(action->text()));
        EXPECT_FALSE(action->shortcut().isEmpty());  // on the Database page, where the window opens
        EXPECT_FALSE(action->icon().isNull());
    }
    ASSERT_EQ(menu->childCount(), items.size());
    for (int i = 0; i < menu->childCount(); ++i) {
        if (items[i]->isSeparator()) continue;
        EXPECT_FALSE(menu->child(i)->text(QAccessible::Name).isEmpty()) << i;
    }
    QStringList names;
    for (QAction* action : items)
        if (!action->isSeparator()) names << action->objectName();
    EXPECT_EQ(names, (QStringList{"undoAction", "redoAction", "cutAction", "copyAction", "pasteAction",
                                  "selectAllAction", "findAction", "replaceAction", "goToLineAction"}));
}

// The editor's own keys stay its own: no window command takes one of them.
TEST_F(CommandBarTest, NoWindowCommandTakesAKeyTheEditorGivesAnotherCommand) {
    const QList<QKeySequence> editorKeys = TEditMenu::EditorOwnKeys();
    for (const QAction* action : window->findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_FALSE(editorKeys.contains(key))
                << action->objectName().toStdString() << " takes " << key.toString().toStdString();
    // Ctrl+N still breaks the line in the editor; Ctrl+Shift+N is New.
    ShowEditorActive();
    SetProgram(QStringLiteral("ab"));
    QTextCursor cursor = Editor().textCursor();
    cursor.setPosition(1);
    Editor().setTextCursor(cursor);
    PressCtrl(Qt::Key_N);
    EXPECT_EQ(Editor().toPlainText(), "a\nb");
    dialogs->ChoiceAnswers.push_back(TChoice::Cancel);
    PressCtrl(Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the program Untitled?"});
}

TEST_F(CommandBarTest, EditCopyAndPasteActOnTheWidgetInFocus) {
    OpenTable("Name,Value\r\nalpha,1\r\nbeta,2\r\n");
    QClipboard* clipboard = QApplication::clipboard();
    const struct {
        const char* Target;
        std::function<QWidget*()> Focus;  // puts "alpha" in it, focused
        std::function<QString()> Text;
    } rows[] = {
        {"the editor",
         [this]() -> QWidget* {
             Pages().setCurrentWidget(&ProgramPage());
             SetProgram(QStringLiteral("alpha"));
             return &Editor();
         },
         [this] { return Editor().toPlainText(); }},
        {"the output pane",
         [this]() -> QWidget* {
             Pages().setCurrentWidget(&ProgramPage());
             OutputPane().setPlainText(QStringLiteral("alpha"));
             return &OutputPane();
         },
         [this] { return OutputPane().toPlainText(); }},
        {"the grid's cell editor",
         [this]() -> QWidget* {
             Pages().setCurrentWidget(&DatabasePage());
             return driver::EditCell(DatabaseGrid(), 0, 1);
         },
         [] {
             auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
             return field ? field->text() : QStringLiteral("(no cell editor)");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Target);
        QWidget* target = row.Focus();
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
        clipboard->clear();
        Trigger("selectAllAction");
        Trigger("copyAction");
        EXPECT_EQ(clipboard->text(), "alpha");
        clipboard->setText(QStringLiteral("pasted"));
        Trigger("pasteAction");
        EXPECT_EQ(row.Text(), "pasted");
        // The same by the keys, which the text takes as its own.
        PressCtrl(Qt::Key_A);
        PressCtrl(Qt::Key_X);
        EXPECT_EQ(clipboard->text(), "pasted");
        EXPECT_EQ(row.Text(), "");
        emit EditMenu().aboutToShow();  // as the user opens it
        Trigger("undoAction");
        EXPECT_EQ(row.Text(), "pasted");
    }
}

TEST_F(CommandBarTest, EditCommandsOnAGridActOnItsCurrentCellAndTheTableUndoesThem) {
    OpenTable("Name,Value\r\nalpha,1\r\nbeta,2\r\n");
    Pages().setCurrentWidget(&DatabasePage());
    TDatabaseGrid& grid = DatabaseGrid();
    grid.setCurrentIndex(grid.Model().index(1, 0));  // "beta"
    grid.setFocus();
    QApplication::processEvents();
    QClipboard* clipboard = QApplication::clipboard();
    Trigger("copyAction");
    EXPECT_EQ(clipboard->text(), "beta");
    // One line of what is pasted: a cell holds no line break.
    clipboard->setText(QStringLiteral("gamma\r\ndelta"));
    PressCtrl(Qt::Key_V);
    EXPECT_EQ(grid.Table().Cell(0, 2), "gamma");
    Trigger("cutAction");
    EXPECT_EQ(clipboard->text(), "gamma");
    EXPECT_EQ(grid.Table().Cell(0, 2), "");
    Trigger("undoAction");
    EXPECT_EQ(grid.Table().Cell(0, 2), "gamma");
    Trigger("undoAction");
    EXPECT_EQ(grid.Table().Cell(0, 2), "beta");

    // The Record page's grid: its values are copied the same way.
    Trigger("editRecordAction");
    TRecordGrid& record = RecordGrid();
    record.setCurrentIndex(record.model()->index(0, 0));  // the value of Name
    record.setFocus();
    QApplication::processEvents();
    Trigger("copyAction");
    EXPECT_EQ(clipboard->text(), "beta");
}

TEST_F(CommandBarTest, FindReplaceAndGoToLineArePartOfTheProgramPageOnly) {
    for (const char* name : {"findAction", "replaceAction", "goToLineAction"}) {
        SCOPED_TRACE(name);
        Pages().setCurrentWidget(&DatabasePage());
        EXPECT_FALSE(Child<QAction>(name).isEnabled());
        Pages().setCurrentWidget(&ProgramPage());
        EXPECT_TRUE(Child<QAction>(name).isEnabled());
    }
    SetProgram(QStringLiteral("a := 1\nb := 2\nc := 3"));
    dialogs->InputBoxAnswers.push_back(QStringLiteral("3"));
    Trigger("goToLineAction");
    EXPECT_EQ(ProgramPage().CaretLine(), 2);
}

TEST_F(CommandBarTest, NewOffersUnsavedWorkForSavingAndStartsAnEmptyUntitledProgram) {
    // A program from a file, changed, run into a failure: a mark, a status and a line to clear.
    const QString path = PathInFolder(QStringLiteral("old.kcp"));
    WriteFile(path, "a := 1\r\n\r\n");
    dialogs->FileAnswers.push_back(path);
    Pages().setCurrentWidget(&ProgramPage());
    Trigger("openProgramAction");
    TypeIntoEditor(QStringLiteral("goto nowhere"));
    ASSERT_NE(Run(), "ready");
    ASSERT_FALSE(window->LineText().isEmpty());

    // Cancel keeps everything.
    dialogs->ChoiceAnswers.push_back(TChoice::Cancel);
    Trigger("newProgramAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions, QStringList{"Save changes to the program old.kcp?"});
    EXPECT_EQ(Editor().toPlainText(), "a := 1\ngoto nowhere");
    EXPECT_EQ(ProgramPage().FileName(), path);
    EXPECT_EQ(window->LineText(), "Line 2");

    // Yes saves into the old file, then the new program replaces it, from any page.
    Pages().setCurrentWidget(&DatabasePage());
    dialogs->ChoiceAnswers.push_back(TChoice::Yes);
    Trigger("newProgramAction");
    EXPECT_EQ(ReadFile(path), "a := 1\r\ngoto nowhere\r\n");
    EXPECT_EQ(Pages().currentWidget(), &ProgramPage());
    EXPECT_EQ(Editor().toPlainText(), "");
    EXPECT_TRUE(ProgramPage().FileName().isEmpty());
    EXPECT_FALSE(ProgramPage().IsModified());
    EXPECT_TRUE(RunTimeLabel().text().isEmpty());
    EXPECT_TRUE(window->StatusText().isEmpty());
    EXPECT_TRUE(window->LineText().isEmpty());
    EXPECT_TRUE(Editor().Marks().LinesOf(TLineMarks::ErrorMark).isEmpty());
    // A fresh history: Undo brings nothing of the old program back.
    Editor().setFocus();
    Trigger("undoAction");
    EXPECT_EQ(Editor().toPlainText(), "");

    // Unchanged, it asks nothing; changed and untitled, No gives the work up.
    Trigger("newProgramAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions.size(), 2);
    TypeIntoEditor(QStringLiteral("x := 2"));
    dialogs->ChoiceAnswers.push_back(TChoice::No);
    Trigger("newProgramAction");
    EXPECT_EQ(dialogs->SaveChangesQuestions.last(), "Save changes to the program Untitled?");
    EXPECT_EQ(Editor().toPlainText(), "");
    EXPECT_EQ(dialogs->FileRequests.size(), 1U);  // Open's only
}

}  // namespace
