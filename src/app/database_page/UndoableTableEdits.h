// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every edit of the record table as a step of one undo history: the grid's own (a typed cell, the
// Insert and Delete keys, a sort, a column drag) and the page's commands.
#include <QString>
#include <functional>

#include "table_grid/TableEdits.h"

class QUndoStack;
class TRecordTableModel;

class TUndoableTableEdits final : public TTableEdits {
public:
    // Report shows a text on the status bar.
    TUndoableTableEdits(TRecordTableModel& Model, QUndoStack& History, std::function<void(const QString&)> Report);

    void SetCell(int Col, int Row, std::string Text) override;
    void InsertRecord() override;
    void DeleteRecord() override;
    bool SortByColumn(int Col) override;
    void MoveColumn(int From, int To) override;

    void InsertColumn();
    void DeleteColumn();
    void AppendColumn();
    void AppendRow();
    // Write puts the Record page's values into the current record.
    void WriteRecord(std::function<void(vorn::RecordTable&)> Write);

private:
    TRecordTableModel& model_;
    QUndoStack& history_;
    std::function<void(const QString&)> report_;
};
