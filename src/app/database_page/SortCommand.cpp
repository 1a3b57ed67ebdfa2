// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_page/SortCommand.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>
#include <string_view>

#include "interpreter/NumberText.h"

namespace {

struct TSortKey {
    int Row;
    bool IsNumber;
    long double Value;
    std::string_view Text;
};

TSortKey KeyOf(const vorn::RecordTable& Table, int Col, int Row, char Separator) {
    TSortKey key{Row, false, 0, Table.Cell(Col, Row)};
    // Most texts hold no digit at all: they are no number, without the cost of a refused reading.
    if (key.Text.find_first_of("0123456789") == std::string_view::npos) return key;
    try {
        key.Value = vorn::ParseNumber(key.Text, Separator);
        key.IsNumber = true;
    } catch (const std::exception&) {
    }
    return key;
}

// A strict order over all cells: numbers among themselves by value, texts by bytes, and every
// number before every text, so a column that mixes them still sorts in one consistent order.
bool Before(const TSortKey& A, const TSortKey& B) {
    if (A.IsNumber != B.IsNumber) return A.IsNumber;
    if (A.IsNumber) return A.Value < B.Value;
    return A.Text < B.Text;
}

}  // namespace

std::vector<int> SortedRecordOrder(const vorn::RecordTable& Table, int Col, bool Ascending, char Separator) {
    // The empty rows the grid shows below a file's records are not the file's: they stay below.
    const int end = Table.HasFileExtent() ? std::max(Table.WrittenRowCount(), vorn::RecordTable::FixedRows)
                                          : Table.RowCount();
    std::vector<TSortKey> keys;
    keys.reserve(static_cast<std::size_t>(end - vorn::RecordTable::FixedRows));
    for (int row = vorn::RecordTable::FixedRows; row < end; ++row)
        keys.push_back(KeyOf(Table, Col, row, Separator));
    if (Ascending)
        std::stable_sort(keys.begin(), keys.end(), Before);
    else
        std::stable_sort(keys.begin(), keys.end(), [](const TSortKey& A, const TSortKey& B) { return Before(B, A); });
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(Table.RecordCount()));
    for (const TSortKey& key : keys) order.push_back(key.Row);
    for (int row = end; row < Table.RowCount(); ++row) order.push_back(row);
    return order;
}

TSortCommand::TSortCommand(TRecordTableModel& Model, std::vector<int> Order, int Col, bool Ascending)
    : TTableCommand(Model, QCoreApplication::translate("TableEdits", "Sort")), order_(std::move(Order)),
      col_(Col), ascending_(Ascending), oldCol_(Model.Table().SortColumn()),
      oldAscending_(Model.Table().SortAscending()) {}

void TSortCommand::Apply() {
    Table().ReorderRecords(order_);
    Table().SetSortState(col_, ascending_);
}

void TSortCommand::Revert() {
    // Row order_[i] went to row i + 1; undo sends row i + 1 back there.
    std::vector<int> inverse(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        inverse[static_cast<std::size_t>(order_[i] - vorn::RecordTable::FixedRows)] =
            static_cast<int>(i) + vorn::RecordTable::FixedRows;
    Table().ReorderRecords(inverse);
    Table().SetSortState(oldCol_, oldAscending_);
}
