// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/TablePoints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "interpreter/NumberText.h"

namespace vorn {

namespace {

// Turns the text cells of a record table into chart points. ReadCell sorts a cell into number,
// empty or text, and both ChartOfTable and FirstNumberColumn rely on it, so picking a column and
// plotting it agree on what a number is. Both scan from row 1, leaving row 0 out. ChartOfTable
// keeps the table's row order; OrderByX is a separate step on its result.
enum class CellRead { Number, Empty, Text };

CellRead ReadCell(std::string_view cell, char decimalSeparator, double& value) {
    if (cell.find_first_not_of(" \t") == std::string_view::npos) return CellRead::Empty;
    try {
        const double number = static_cast<double>(ParseNumber(std::string(cell), decimalSeparator));
        // Infinity and NaN count as text: a NaN x would break the ordering that the sort in
        // OrderByX needs.
        if (!std::isfinite(number)) return CellRead::Text;
        value = number;
        return CellRead::Number;
    } catch (const Exception&) {
        return CellRead::Text;
    }
}

std::string ColumnName(const RecordTable& table, int column) {
    const std::string_view name = table.FieldName(column);
    // The fallback counts from 1, so an unnamed column 0 becomes "column 1".
    return name.empty() ? "column " + std::to_string(column + 1) : std::string(name);
}

}  // namespace

ChartData ChartOfTable(const RecordTable& table, int xColumn, const std::vector<int>& yColumns, ChartKind kind,
                       char decimalSeparator) {
    ChartData data;
    data.kind = kind;
    const auto inside = [&](int column) { return column >= 0 && column < table.ColCount(); };
    if (!inside(xColumn)) return data;
    data.xTitle = ColumnName(table, xColumn);
    // Grows in step with data.series, so columns[i] feeds series[i] even after an outside column
    // is dropped; a column listed twice gives two series.
    std::vector<int> columns;
    for (int column : yColumns)
        if (inside(column)) {
            columns.push_back(column);
            data.series.push_back({ColumnName(table, column), {}});
        }
    auto count = [&](CellRead read) { ++(read == CellRead::Empty ? data.skippedEmpty : data.skippedTexts); };
    for (int row = 1; row < table.RowCount(); ++row) {
        double x = 0;
        const CellRead xRead = ReadCell(table.Cell(xColumn, row), decimalSeparator, x);
        // A bad x cell is counted once, and the record's y cells are neither read nor counted.
        if (xRead != CellRead::Number) {
            count(xRead);
            continue;
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            double y = 0;
            const CellRead yRead = ReadCell(table.Cell(columns[i], row), decimalSeparator, y);
            if (yRead == CellRead::Number)
                data.series[i].points.push_back({x, y});
            else
                count(yRead);
        }
    }
    return data;
}

int FirstNumberColumn(const RecordTable& table, char decimalSeparator, int from) {
    for (int column = std::max(0, from); column < table.ColCount(); ++column) {
        // One text ends the column's scan; a column of empty cells leaves any false and is passed
        // over.
        bool numbers = true, any = false;
        for (int row = 1; row < table.RowCount() && numbers; ++row) {
            double value = 0;
            const CellRead read = ReadCell(table.Cell(column, row), decimalSeparator, value);
            numbers = read != CellRead::Text;
            any = any || read == CellRead::Number;
        }
        if (numbers && any) return column;
    }
    return -1;
}

void OrderByX(ChartData& data) {
    for (ChartSeries& series : data.series)
        std::stable_sort(series.points.begin(), series.points.end(),
                         [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
}

}  // namespace vorn
