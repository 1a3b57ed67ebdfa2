// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/UndoableTableEdits.h"

#include <QCoreApplication>
#include <QUndoStack>

#include "database_page/CellEditCommand.h"
#include "database_page/ColumnCommands.h"
#include "database_page/RecordCommands.h"
#include "database_page/SortCommand.h"
#include "interpreter/NumberText.h"
#include "table_grid/CellBytes.h"

namespace {

// What the status bar names a record by: its number and, when it has one, its first text.
QString RecordName(const vorn::RecordTable& Table, int Row) {
    constexpr qsizetype Longest = 40;
    // Line breaks and runs of blanks become single spaces, so the text fits on one line. A text of
    // blanks alone becomes empty, and the record is named by its number only.
    QString first = CellTextOf(Table.Cell(0, Row)).simplified();
    // A text of 45 characters shows its first 40 and an ellipsis; one of exactly 40 stays whole.
    if (first.size() > Longest) first = first.left(Longest) + QChar(0x2026);
    if (first.isEmpty()) return QCoreApplication::translate("TableEdits", "Record %1").arg(Row);
    // The text goes in last, so a %1 inside it is not taken for a place marker.
    return QCoreApplication::translate("TableEdits", "Record %1 (%2)").arg(Row).arg(first);
}

}  // namespace

TUndoableTableEdits::TUndoableTableEdits(TRecordTableModel& Model, QUndoStack& History,
                                         std::function<void(const QString&)> Report)
    : model_(Model), history_(History), report_(std::move(Report)) {}

void TUndoableTableEdits::SetCell(int Col, int Row, std::string Text) {
    // push takes ownership of the command and runs its redo at once, so the table is already
    // changed when this returns.
    history_.push(new TCellEditCommand(model_, Col, Row, std::move(Text)));
}

void TUndoableTableEdits::InsertRecord() {
    history_.push(new TInsertRecordCommand(model_, QCoreApplication::translate("TableEdits", "Insert Record"), model_.Table().Row()));
}

void TUndoableTableEdits::DeleteRecord() {
    const vorn::RecordTable& table = model_.Table();
    const int row = table.Row();
    // The name and the count must be read before the push, which takes the record out of the
    // table.
    const QString name = RecordName(table, row);
    const bool only = table.RecordCount() == 1;
    history_.push(new TDeleteRecordCommand(model_, row));
    report_(only ? QCoreApplication::translate("TableEdits", "%1 emptied; Ctrl+Z brings it back").arg(name)
                 : QCoreApplication::translate("TableEdits", "%1 deleted; Ctrl+Z brings it back").arg(name));
}

bool TUndoableTableEdits::SortByColumn(int Col) {
    vorn::RecordTable& table = model_.Table();
    // With at least two records the order below is never empty, which order.front() relies on.
    if (Col < 0 || Col >= table.ColCount() || table.RecordCount() < 2) return false;
    // A click on another column sorts it ascending; a further click on the same column turns the
    // direction.
    const bool ascending = Col != table.SortColumn() || !table.SortAscending();
    std::vector<int> order = SortedRecordOrder(table, Col, ascending, vorn::UserDecimalSeparator());
    bool moved = false;
    bool allAlike = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The order 1, 2, 3 leaves each record in place, while 2, 1, 3 moves two of them.
        if (order[i] != static_cast<int>(i) + vorn::RecordTable::FixedRows) moved = true;
        if (table.Cell(Col, order[i]) != table.Cell(Col, order.front())) allAlike = false;
    }
    if (!moved) {
        // Already in that order: the next click turns the direction, but nothing changed, so the
        // table is not marked and there is nothing to undo.
        table.SetSortState(Col, ascending);
        // False when the cells of the column all hold the same text, although the sort state has
        // been set.
        return !allAlike;
    }
    history_.push(new TSortCommand(model_, std::move(order), Col, ascending));
    return true;
}

void TUndoableTableEdits::MoveColumn(int From, int To) {
    // A column dropped where it was leaves no step in the history.
    if (From == To) return;
    history_.push(new TMoveColumnCommand(model_, From, To));
}

void TUndoableTableEdits::InsertColumn() {
    history_.push(new TInsertColumnCommand(model_, QCoreApplication::translate("TableEdits", "Insert Column"), model_.Table().Col()));
}

void TUndoableTableEdits::DeleteColumn() { history_.push(new TDeleteColumnCommand(model_, model_.Table().Col())); }

void TUndoableTableEdits::AppendColumn() {
    // The column count is one past the last column index, so inserting there appends.
    history_.push(new TInsertColumnCommand(model_, QCoreApplication::translate("TableEdits", "Append Column"), model_.Table().ColCount()));
}

void TUndoableTableEdits::AppendRow() {
    // Rows are counted with the fixed row, so this index is one past the last record.
    history_.push(new TInsertRecordCommand(model_, QCoreApplication::translate("TableEdits", "Append Row"), model_.Table().RowCount()));
}

void TUndoableTableEdits::WriteRecord(std::function<void(vorn::RecordTable&)> Write) {
    history_.push(new TRecordWriteCommand(model_, std::move(Write)));
}
