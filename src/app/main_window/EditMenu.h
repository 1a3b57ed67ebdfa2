// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Edit menu: the editing commands of the widget that has the keyboard focus. In a text (the
// program editor, the output pane, a grid's cell editor, a find field) they are the text's own,
// as its keys give them. On a grid they act on its current cell, and Undo and Redo take back and
// redo the table's edits. Otherwise Undo and Redo are the editor's on the Program page and the
// table's elsewhere. Find, Replace and Go to Line are the Program page's commands, on that page.
#include <QMenu>

class QAction;
class QTabWidget;
class QUndoStack;
class TProgramPage;

class TEditMenu final : public QMenu {
    Q_OBJECT

public:
    TEditMenu(QTabWidget& Pages, TProgramPage& ProgramPage, QUndoStack& TableHistory, QWidget* Parent);

    // The keys of the editing commands: the desktop's standard keys for them, but for those the
    // program editor gives to a command of its own (Ctrl+Y deletes the line there).
    static QList<QKeySequence> FreeStandardKeys(QKeySequence::StandardKey Command);
    // The program editor's keys that do something else than a command of this menu.
    static QList<QKeySequence> EditorOwnKeys();

    enum class TEdit { Undo, Redo, Cut, Copy, Paste, SelectAll };

private:
    QAction* AddEdit(const char* Name, const QString& Text, TEdit Edit);
    // The focused widget of this window, or none.
    QWidget* FocusInWindow() const;
    void Apply(TEdit Edit);
    bool ProgramShown() const;
    void Update();

    QTabWidget& pages_;
    TProgramPage& programPage_;
    QUndoStack& tableHistory_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QList<QAction*> programCommands_;  // Find, Replace, Go to Line: the Program page's own actions
};
