// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/EditMenu.h"

#include <QAction>
#include <QTabWidget>
#include <QUndoStack>

#include "program_page/ProgramPage.h"

TEditMenu::TEditMenu(QTabWidget& Pages, TProgramPage& ProgramPage, QUndoStack& TableHistory, QWidget* Parent)
    : QMenu(tr("&Edit"), Parent), pages_(Pages), programPage_(ProgramPage), tableHistory_(TableHistory) {
    setObjectName(QStringLiteral("editMenu"));
    undo_ = addAction(tr("&Undo"));
    undo_->setObjectName(QStringLiteral("undoAction"));
    redo_ = addAction(tr("&Redo"));
    redo_->setObjectName(QStringLiteral("redoAction"));
    for (QAction* action : {undo_, redo_}) action->setShortcutContext(Qt::WindowShortcut);
    connect(undo_, &QAction::triggered, this, [this] {
        if (ProgramShown())
            programPage_.UndoEdit();
        else
            tableHistory_.undo();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        if (ProgramShown())
            programPage_.RedoEdit();
        else
            tableHistory_.redo();
    });
    connect(&pages_, &QTabWidget::currentChanged, this, &TEditMenu::Update);
    connect(&tableHistory_, &QUndoStack::canUndoChanged, this, &TEditMenu::Update);
    connect(&tableHistory_, &QUndoStack::canRedoChanged, this, &TEditMenu::Update);
    Update();
}

bool TEditMenu::ProgramShown() const { return pages_.currentWidget() == &programPage_; }

void TEditMenu::Update() {
    const bool program = ProgramShown();
    // The editor takes its own keys; a window shortcut on them would be ambiguous there.
    undo_->setShortcut(program ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_->setShortcut(program ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    undo_->setEnabled(program || tableHistory_.canUndo());
    redo_->setEnabled(program || tableHistory_.canRedo());
}
