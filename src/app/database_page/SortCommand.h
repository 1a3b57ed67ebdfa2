// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sort by a header click: the records in the order a column gives them, numbers by their value.
#include <vector>

#include "database_page/TableCommand.h"

// The order of the records sorted by column Col: two cells that are both numbers (as GET reads a
// number, with Separator as the decimal separator) by their value, numbers before texts, texts by
// their bytes; equal cells keep their order. Order[i] is the row that goes to row i + 1. In a table
// that keeps its file's extent only the rows it writes are sorted; the empty rows below stay there.
std::vector<int> SortedRecordOrder(const vorn::RecordTable& Table, int Col, bool Ascending, char Separator);

class TSortCommand final : public TTableCommand {
public:
    // Order as SortedRecordOrder gives it; Col and Ascending become the table's sort column and direction.
    TSortCommand(TRecordTableModel& Model, std::vector<int> Order, int Col, bool Ascending);

private:
    void Apply() override;
    void Revert() override;

    std::vector<int> order_;  // the undo finds its inverse when it runs: a history holds one order per sort
    int col_;
    bool ascending_;
    int oldCol_;
    bool oldAscending_;
};
