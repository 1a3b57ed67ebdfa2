// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/TableCommand.h"

// Brackets each edit with the current cell: the first redo records it before and after Apply, and
// later steps put the recorded cell back.
TTableCommand::TTableCommand(TRecordTableModel& Model, const QString& Text) : QUndoCommand(Text), model_(Model) {}

void TTableCommand::redo() {
    if (!done_) before_ = Current();
    Apply();
    if (!done_) {
        after_ = Current();
        done_ = true;
    } else {
        Table().SetCurrentCell(after_.Col, after_.Row);
    }
}

void TTableCommand::undo() {
    Revert();
    Table().SetCurrentCell(before_.Col, before_.Row);
}
