// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Points from the record table: an X column against one or more Y columns, one point per record
// and Y column. Cells are read as GET reads a record page value (ParseNumber with the run's decimal
// separator); a record whose X cell is not a number gives no point at all, a Y cell that is not a
// number gives none for its column. Each such cell is counted, empty cells apart from texts.
#include <vector>

#include "chart/ChartData.h"
#include "documents/RecordTable.h"

namespace vorn {

// Columns outside the table are left out.
ChartData ChartOfTable(const RecordTable& table, int xColumn, const std::vector<int>& yColumns, ChartKind kind,
                       char decimalSeparator);

// The first column whose records hold numbers only (empty cells aside, at least one number), at
// or after the column from; -1 when there is none.
int FirstNumberColumn(const RecordTable& table, char decimalSeparator, int from = 0);

// Every series' points in the order of their x (records of equal x in table order), so that a
// line runs from left to right instead of zig-zagging in the order of the records.
void OrderByX(ChartData& data);

}  // namespace vorn
