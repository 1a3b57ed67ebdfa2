// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/EditMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QUndoStack>
#include <iterator>

#include "editor/CodeEditor.h"
#include "platform/CommandIcons.h"
#include "program_page/ProgramPage.h"

namespace {

// Routes the editing commands to whatever should carry them out. Each action calls Apply, which
// looks at the focused widget and picks the code editor, another text widget, the program's or the
// table's undo history, or the current cell of a grid. Update sets the shortcuts and the enabled
// state from the shown page, the focus and the table's history. The key lists keep the menu's
// shortcuts clear of keys the program editor uses for itself.
bool HoldsText(const QWidget* Widget) {
    return qobject_cast<const QLineEdit*>(Widget) || qobject_cast<const QPlainTextEdit*>(Widget) ||
           qobject_cast<const QTextEdit*>(Widget);
}

// A cell holds one line: what is pasted into a grid's cell stops at the first line break.
QString FirstLine(const QString& Text) {
    const qsizetype end = Text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? Text : Text.left(end);
}

// Works on the current cell alone, even when more cells are selected. Cut and Paste need an
// editable cell, while Copy needs only a valid one. Pasting "12", a line break and "13" stores
// "12".
void ApplyToCell(QAbstractItemView& Grid, TEditMenu::TEdit Edit) {
    const QModelIndex cell = Grid.currentIndex();
    QClipboard* clipboard = QApplication::clipboard();
    const bool editable = cell.isValid() && (cell.flags() & Qt::ItemIsEditable);
    switch (Edit) {
        case TEditMenu::TEdit::Cut:
            if (!editable) break;
            clipboard->setText(cell.data(Qt::EditRole).toString());
            Grid.model()->setData(cell, QString());
            break;
        case TEditMenu::TEdit::Copy:
            if (cell.isValid()) clipboard->setText(cell.data(Qt::EditRole).toString());
            break;
        case TEditMenu::TEdit::Paste:
            if (editable) Grid.model()->setData(cell, FirstLine(clipboard->text()));
            break;
        case TEditMenu::TEdit::SelectAll: Grid.selectAll(); break;
        // Undo and Redo do not get here: Apply deals with them before it looks for a grid.
        default: break;
    }
}

}  // namespace

QList<QKeySequence> TEditMenu::EditorOwnKeys() {
    QList<QKeySequence> keys;
    for (const QKeyCombination key :
         {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_M, Qt::CTRL | Qt::Key_T, Qt::CTRL | Qt::Key_Y,
          Qt::CTRL | Qt::SHIFT | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_I, Qt::CTRL | Qt::SHIFT | Qt::Key_U,
          Qt::CTRL | Qt::Key_Backspace, QKeyCombination(Qt::Key_Insert)})
        keys << QKeySequence(key);
    // The codes from Key_0 to Key_9 are consecutive. Each digit is added with Ctrl and with
    // Ctrl+Shift, which makes 20 keys beside the 9 above.
    for (int digit = Qt::Key_0; digit <= Qt::Key_9; ++digit) {
        keys << QKeySequence(Qt::CTRL | Qt::Key(digit)) << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key(digit));
    }
    return keys;
}

// Removes only bindings equal to one of the editor's keys as a whole. Where the desktop binds
// Shift+Insert to Paste, it stays, although plain Insert is taken.
QList<QKeySequence> TEditMenu::FreeStandardKeys(QKeySequence::StandardKey Command) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(Command);
    const QList<QKeySequence> taken = EditorOwnKeys();
    keys.removeIf([&taken](const QKeySequence& Key) { return taken.contains(Key); });
    return keys;
}

// The pages, the program page and the table's history are held by reference and must outlive the
// menu. Parent must not be null, as FocusInWindow asks it for its window.
TEditMenu::TEditMenu(QTabWidget& Pages, TProgramPage& ProgramPage, QUndoStack& TableHistory, QWidget* Parent)
    : QMenu(tr("&Edit"), Parent), pages_(Pages), programPage_(ProgramPage), tableHistory_(TableHistory) {
    setObjectName(QStringLiteral("editMenu"));
    // Undo and Redo get no shortcut here, because theirs depend on the shown page and are set by
    // Update.
    undo_ = AddEdit("undoAction", tr("&Undo"), TEdit::Undo);
    undo_->setIcon(CommandIcon(TCommandIcon::Undo));
    // R is Replace's.
    redo_ = AddEdit("redoAction", tr("Re&do"), TEdit::Redo);
    redo_->setIcon(CommandIcon(TCommandIcon::Redo));
    addSeparator();
    const struct {
        const char* Name;
        QString Text;
        TEdit Edit;
        QKeySequence::StandardKey Keys;
        TCommandIcon Icon;
    } clipboardCommands[] = {
        {"cutAction", tr("Cu&t"), TEdit::Cut, QKeySequence::Cut, TCommandIcon::Cut},
        {"copyAction", tr("&Copy"), TEdit::Copy, QKeySequence::Copy, TCommandIcon::Copy},
        {"pasteAction", tr("&Paste"), TEdit::Paste, QKeySequence::Paste, TCommandIcon::Paste},
        {"selectAllAction", tr("Select &All"), TEdit::SelectAll, QKeySequence::SelectAll, TCommandIcon::SelectAll},
    };
    for (const auto& command : clipboardCommands) {
        QAction* action = AddEdit(command.Name, command.Text, command.Edit);
        action->setIcon(CommandIcon(command.Icon));
        // A text in focus takes these keys first, as its own; they reach the menu from a grid.
        action->setShortcuts(FreeStandardKeys(command.Keys));
    }
    addSeparator();
    const struct {
        const char* Name;
        TCommandIcon Icon;
    } pageCommands[] = {{"findAction", TCommandIcon::Find},
                        {"replaceAction", TCommandIcon::Replace},
                        {"goToLineAction", TCommandIcon::GoToLine}};
    // These are the page's own action objects, picked by name and shown in the order of
    // pageCommands. Their icon and enabled state therefore change wherever else the same action is
    // used.
    const QList<QAction*> editorCommands = programPage_.EditActions();
    for (const auto& command : pageCommands)
        for (QAction* action : editorCommands)
            if (action->objectName() == QLatin1String(command.Name)) {
                action->setIcon(CommandIcon(command.Icon));
                addAction(action);
                programCommands_ << action;
            }

    connect(&pages_, &QTabWidget::currentChanged, this, &TEditMenu::Update);
    connect(&tableHistory_, &QUndoStack::canUndoChanged, this, &TEditMenu::Update);
    connect(&tableHistory_, &QUndoStack::canRedoChanged, this, &TEditMenu::Update);
    // What has the focus counts once the menu opens (its keys reach a text in focus first).
    connect(this, &QMenu::aboutToShow, this, &TEditMenu::Update);
    // The signals above report changes only, so the first state has to be set here.
    Update();
}

QAction* TEditMenu::AddEdit(const char* Name, const QString& Text, TEdit Edit) {
    QAction* action = addAction(Text);
    action->setObjectName(QString::fromLatin1(Name));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, Edit] { Apply(Edit); });
    return action;
}

// A focus in another window, such as a dialog, counts as none, so a command of this menu does not
// edit a field there.
QWidget* TEditMenu::FocusInWindow() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == parentWidget()->window() ? focus : nullptr;
}

bool TEditMenu::ProgramShown() const { return pages_.currentWidget() == &programPage_; }

// The order of the cases matters: a text in focus keeps its own undo, the histories come next, and
// a grid is asked last. Without a focused widget Undo and Redo still work, while the clipboard
// commands do nothing.
void TEditMenu::Apply(TEdit Edit) {
    QWidget* focus = FocusInWindow();
    if (auto* code = qobject_cast<TCodeEditor*>(focus)) {
        // Its own undo keeps to the number of steps it offers.
        switch (Edit) {
            case TEdit::Undo: code->UndoStep(); break;
            case TEdit::Redo: code->RedoStep(); break;
            case TEdit::Cut: code->cut(); break;
            case TEdit::Copy: code->copy(); break;
            case TEdit::Paste: code->paste(); break;
            case TEdit::SelectAll: code->selectAll(); break;
        }
        return;
    }
    if (HoldsText(focus)) {
        // Every kind of text names these slots alike.
        static constexpr const char* Slots[] = {"undo", "redo", "cut", "copy", "paste", "selectAll"};  // as TEdit
        // Slots is indexed by the value of TEdit: Paste is 4 and finds "paste". The check compares
        // the number of names with SelectAll, 5 + 1 = 6, but not their order, so both lists must
        // be changed together.
        static_assert(std::size(Slots) == static_cast<std::size_t>(TEdit::SelectAll) + 1);
        // The three text classes share no base class that declares these slots, so the call goes
        // by name.
        QMetaObject::invokeMethod(focus, Slots[static_cast<int>(Edit)]);
        return;
    }
    // Handled before the grid case, so that Undo with a grid in focus reaches a history and not
    // the cell.
    if (Edit == TEdit::Undo || Edit == TEdit::Redo) {
        const bool undo = Edit == TEdit::Undo;
        if (ProgramShown())
            undo ? programPage_.UndoEdit() : programPage_.RedoEdit();
        else
            undo ? tableHistory_.undo() : tableHistory_.redo();
        return;
    }
    if (auto* grid = qobject_cast<QAbstractItemView*>(focus)) ApplyToCell(*grid, Edit);
}

void TEditMenu::Update() {
    const bool program = ProgramShown();
    // The editor takes its own keys; a window shortcut on them would be ambiguous there.
    undo_->setShortcut(program ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_->setShortcut(program ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    const bool text = HoldsText(FocusInWindow());
    // Only the table's history is asked whether it has a step. On the Program page or in a text
    // both commands stay enabled even when there is nothing to take back.
    undo_->setEnabled(program || text || tableHistory_.canUndo());
    redo_->setEnabled(program || text || tableHistory_.canRedo());
    // Nothing to find or go to on the other pages.
    for (QAction* action : programCommands_) action->setEnabled(program);
}
