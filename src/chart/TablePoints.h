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

}  // namespace vorn
