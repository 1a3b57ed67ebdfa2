// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table's cells as rows of texts, and back: what the table file tests compare.
#include <string>
#include <vector>

#include "documents/RecordTable.h"

namespace vorn {

using Grid = std::vector<std::vector<std::string>>;

inline Grid Texts(const RecordTable& Table) {
    Grid rows(Table.RowCount());
    for (int row = 0; row < Table.RowCount(); ++row)
        for (int col = 0; col < Table.ColCount(); ++col) rows[row].emplace_back(Table.Cell(col, row));
    return rows;
}

inline RecordTable TableOf(const Grid& Rows) {
    RecordTable table(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()));
    for (int row = 0; row < static_cast<int>(Rows.size()); ++row)
        for (int col = 0; col < static_cast<int>(Rows[row].size()); ++col) table.SetCell(col, row, Rows[row][col]);
    return table;
}

}  // namespace vorn
