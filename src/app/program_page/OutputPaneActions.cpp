// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_page/OutputPaneActions.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextCursor>

// Offers two menu actions for emptying the output pane, one that does it at once and a checkable
// one that does it before each run. The check mark itself holds the option, so reading, setting
// and RunStarting all go through that action.
TOutputPaneActions::TOutputPaneActions(QPlainTextEdit& Output, QObject* Parent)
    : QObject(Parent),
      output_(Output),
      clear_(new QAction(tr("C&lear Output"), this)),
      clearOnRun_(new QAction(tr("Clear Output at Every R&un"), this)) {
    clear_->setObjectName(QStringLiteral("clearOutputAction"));
    clear_->setToolTip(tr("Remove every line of the output pane"));
    clearOnRun_->setObjectName(QStringLiteral("clearOutputOnRunAction"));
    clearOnRun_->setToolTip(tr("Empty the output pane before each run"));
    clearOnRun_->setCheckable(true);
    connect(clear_, &QAction::triggered, this, &TOutputPaneActions::Clear);
    // toggled, unlike triggered, also fires when SetClearsOnRun changes the state from code;
    // setting the state it already has emits nothing.
    connect(clearOnRun_, &QAction::toggled, this, &TOutputPaneActions::ClearsOnRunChanged);
}

QList<QAction*> TOutputPaneActions::Actions() const { return {clear_, clearOnRun_}; }

bool TOutputPaneActions::ClearsOnRun() const { return clearOnRun_->isChecked(); }

void TOutputPaneActions::SetClearsOnRun(bool On) { clearOnRun_->setChecked(On); }

void TOutputPaneActions::RunStarting() {
    if (ClearsOnRun()) Clear();
}

void TOutputPaneActions::Clear() {
    // Through a cursor, not clear(): Ctrl+Z in the pane brings the lines back.
    QTextCursor cursor(output_.document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Gives the pane this cursor, so its caret stands in the emptied document.
    output_.setTextCursor(cursor);
}
