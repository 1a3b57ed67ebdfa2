// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/ColumnCommands.h"

#include <QCoreApplication>

// Changes the table's columns by index, each Revert making the opposite table call to its Apply.
// Deleting also loses texts and width, so that command copies both while being built, before Apply
// runs.
TInsertColumnCommand::TInsertColumnCommand(TRecordTableModel& Model, const QString& Text, int Index)
    : TTableCommand(Model, Text), index_(Index) {}

void TInsertColumnCommand::Apply() { Table().InsertColumnAt(index_); }

// The inserted column is never the only one, so removing it removes the column and its width.
void TInsertColumnCommand::Revert() { Table().RemoveColumnAt(index_); }

TDeleteColumnCommand::TDeleteColumnCommand(TRecordTableModel& Model, int Index)
    : TTableCommand(Model, QCoreApplication::translate("TableEdits", "Delete Column")), index_(Index),
      onlyColumn_(Model.Table().ColCount() == 1), width_(Model.Table().ColWidth(Index)) {
    const vorn::RecordTable& table = Model.Table();
    std::size_t bytes = 0;
    // A first pass adds up the bytes, because Start takes the cell count and total size before any
    // text is appended.
    for (int row = 0; row < table.RowCount(); ++row) bytes += table.Cell(Index, row).size();
    vorn::CellRow::Builder column;
    column.Start(static_cast<std::size_t>(table.RowCount()), bytes);
    for (int row = 0; row < table.RowCount(); ++row) {
        column.Append(table.Cell(Index, row));
        column.EndCell();
    }
    texts_ = column.Finish();
}

void TDeleteColumnCommand::Apply() { Table().RemoveColumnAt(index_); }

void TDeleteColumnCommand::Revert() {
    const THeldBackUpdates heldBack(Model());
    // An only column was emptied, not removed, so it is still there to refill.
    if (!onlyColumn_) Table().InsertColumnAt(index_);
    // Row 0 puts back the field name; empty texts need no write in an empty column.
    for (int row = 0; row < texts_.Size() && row < Table().RowCount(); ++row)
        if (!texts_.Cell(row).empty()) Table().SetCell(index_, row, texts_.Cell(row));
    Table().SetColWidth(index_, width_);
}

TMoveColumnCommand::TMoveColumnCommand(TRecordTableModel& Model, int From, int To)
    : TTableCommand(Model, QCoreApplication::translate("TableEdits", "Move Column")), from_(From), to_(To) {}

void TMoveColumnCommand::Apply() { Table().MoveColumn(from_, to_); }

// A column moved from 1 to 3 goes back from 3 to 1.
void TMoveColumnCommand::Revert() { Table().MoveColumn(to_, from_); }
