// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/RecordCommands.h"

#include <QCoreApplication>

// Performs and takes back the edits that insert, delete or rewrite whole records. A command is
// built before the table changes, so its constructor can note the row and, for a deletion, the
// texts that Revert needs later. The stored row number means the same record only while the
// history is stepped through in order.
std::vector<std::string> RowTexts(const vorn::RecordTable& Table, int Row) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(Table.ColCount()));
    for (int col = 0; col < Table.ColCount(); ++col) texts.emplace_back(Table.Cell(col, Row));
    return texts;
}

TInsertRecordCommand::TInsertRecordCommand(TRecordTableModel& Model, const QString& Text, int Index)
    : TTableCommand(Model, Text), index_(Index) {}

void TInsertRecordCommand::Apply() { Table().InsertRowAt(index_); }

// The inserted record is never the only one, so removing it removes the row.
void TInsertRecordCommand::Revert() { Table().RemoveRowAt(index_); }

TDeleteRecordCommand::TDeleteRecordCommand(TRecordTableModel& Model, int Index)
    : TTableCommand(Model, QCoreApplication::translate("TableEdits", "Delete Record")), index_(Index),
      onlyRecord_(Model.Table().RecordCount() == 1), texts_(RowTexts(Model.Table(), Index)) {
    // Copied while the row still exists, since Apply removes it. When the table returns null,
    // fileBytes_ stays empty and Revert restores the texts alone.
    if (const std::string* kept = Model.Table().RecordBytes(Index)) fileBytes_ = *kept;
}

void TDeleteRecordCommand::Apply() { Table().RemoveRowAt(index_); }

void TDeleteRecordCommand::Revert() {
    const THeldBackUpdates heldBack(Model());
    // Deleting the only record empties its row but leaves it standing, so there is no row to
    // insert again.
    if (!onlyRecord_) Table().InsertRowAt(index_);
    Table().SetRowTexts(index_, texts_);
    if (fileBytes_) Table().KeepRecordBytes(index_, *fileBytes_);
}

TRecordWriteCommand::TRecordWriteCommand(TRecordTableModel& Model, std::function<void(vorn::RecordTable&)> Write)
    : TTableCommand(Model, QCoreApplication::translate("TableEdits", "Record OK")), write_(std::move(Write)),
      row_(Model.Table().Row()) {}

TRecordWriteCommand::TState TRecordWriteCommand::Take() {
    TState state{RowTexts(Table(), row_), {}};
    state.Widths.reserve(static_cast<std::size_t>(Table().ColCount()));
    for (int col = 0; col < Table().ColCount(); ++col) state.Widths.push_back(Table().ColWidth(col));
    return state;
}

void TRecordWriteCommand::Put(const TState& State) {
    const THeldBackUpdates heldBack(Model());
    Table().SetRowTexts(row_, State.Texts);
    // The smaller count keeps both indexes in range: with 5 columns and 3 stored widths, only
    // columns 0 to 2 are set.
    const int count = std::min(Table().ColCount(), static_cast<int>(State.Widths.size()));
    for (int col = 0; col < count; ++col) Table().SetColWidth(col, State.Widths[static_cast<std::size_t>(col)]);
}

void TRecordWriteCommand::Apply() {
    // A redo puts back the recorded result and does not call write_ again.
    if (written_) {
        Put(after_);
        return;
    }
    before_ = Take();
    write_(Table());
    after_ = Take();
    written_ = true;
}

void TRecordWriteCommand::Revert() { Put(before_); }
