// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/MainToolBar.h"

#include <QAction>

#include "platform/CommandIcons.h"

namespace {

// "Run (F9)": the name a button shows, with the key that does the same.
QString WithKey(const QString& Name, const QKeySequence& Key) {
    if (Key.isEmpty()) return Name;
    return QStringLiteral("%1 (%2)").arg(Name, Key.toString(QKeySequence::NativeText));
}

}  // namespace

TMainToolBar::TMainToolBar(TCommands Commands, QWidget* Parent)
    : QToolBar(tr("Commands"), Parent), commands_(Commands) {
    setObjectName(QStringLiteral("mainToolBar"));
    // Its buttons take no focus, as a toolbar's do: every one of its commands is also a menu item
    // with its own keys.
    setMovable(false);

    AddShared(commands_.NewProgram, tr("An empty program"));
    open_ = addAction(CommandIcon(TCommandIcon::Open), tr("Open"));
    open_->setObjectName(QStringLiteral("toolBarOpenAction"));
    connect(open_, &QAction::triggered, this, [this] { OpenTarget().trigger(); });
    save_ = addAction(CommandIcon(TCommandIcon::Save), tr("Save"));
    save_->setObjectName(QStringLiteral("toolBarSaveAction"));
    connect(save_, &QAction::triggered, this, [this] { SaveTarget().trigger(); });
    addSeparator();
    AddShared(commands_.Run, tr("Run the program, or continue it where it is paused"));
    AddShared(commands_.Stop, tr("Stop the program"));
    addSeparator();
    AddShared(commands_.Step, tr("Run one line of the program"));
    // Its menu item shows Run's key, which continues a paused run.
    commands_.Continue.setIconText(tr("Continue"));
    AddShared(commands_.Continue, tr("Run the paused program on"));
    AddShared(commands_.ToggleBreakpoint, tr("Set or clear a breakpoint on the caret's line"));
    ActOnProgram(false);
}

void TMainToolBar::AddShared(QAction& Action, const QString& ToolTip) {
    addAction(&Action);
    QKeySequence key = Action.shortcut();
    if (&Action == &commands_.Continue) key = commands_.Run.shortcut();
    Action.setToolTip(WithKey(ToolTip, key));
}

void TMainToolBar::ActOnProgram(bool Program) {
    program_ = Program;
    open_->setToolTip(WithKey(Program ? tr("Open a program") : tr("Open a table"), OpenTarget().shortcut()));
    save_->setToolTip(WithKey(Program ? tr("Save the program") : tr("Save the table"), SaveTarget().shortcut()));
}
