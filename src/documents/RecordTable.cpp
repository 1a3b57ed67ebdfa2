// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/RecordTable.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vorn {
namespace {

constexpr int InitialColCount = 3;
constexpr int InitialRowCount = 5;
// FitColumnWidths adds the 4 pixels of the cell margin and 5 of the grid's own.
constexpr int FitMargin = 4 + 5;
constexpr int EditMargin = 4;

}  // namespace

RecordTable::RecordTable() : RecordTable(InitialColCount, InitialRowCount) {}

// Both sizes are raised to their least before any member uses them. ClampCurrent relies on this:
// with fewer than 2 rows its upper bound RowCount() - 1 would fall below FixedRows, and std::clamp
// is undefined when its bounds cross.
RecordTable::RecordTable(int ColCount, int RowCount)
    : rows_(std::max(RowCount, MinRowCount)), colCount_(std::max(ColCount, MinColCount)) {}

// Shrinking cuts the cells out of the rows, so columns added again later come back empty rather
// than with their old texts. Growing touches no row, since a row may hold fewer cells than the
// table has columns.
void RecordTable::SetColCount(int Count) {
    Count = std::max(Count, MinColCount);
    if (Count == ColCount()) return;
    if (Count < ColCount())
        for (CellRow& row : rows_) row.Truncate(Count);
    if (static_cast<std::size_t>(Count) < widths_.size()) widths_.resize(Count);
    colCount_ = Count;
    // Without a file extent fileCols_ is -1, and the minimum leaves it at -1.
    fileCols_ = std::min(fileCols_, Count);
    // Needs the new colCount_, so it comes after the assignment.
    ClampCurrent();
    Changed(TableChange::Kind::Structure);
}

// Kept bytes of rows that are cut off go too. The list is in row order, so they all stand at its
// end and popping from the back finds them.
void RecordTable::SetRowCount(int Count) {
    Count = std::max(Count, MinRowCount);
    if (Count == RowCount()) return;
    rows_.resize(Count);
    fileRows_ = std::min(fileRows_, Count);
    while (!keptRecords_.empty() && keptRecords_.back().Row >= Count) keptRecords_.pop_back();
    ClampCurrent();
    Changed(TableChange::Kind::Structure);
}

void RecordTable::ThrowOutside(int Col, int Row) {
    throw std::out_of_range("cell (" + std::to_string(Col) + ", " + std::to_string(Row) +
                            ") lies outside the table");
}

std::string_view RecordTable::Cell(int Col, int Row) const {
    CheckCell(Col, Row);
    return rows_[Row].Cell(Col);
}

void RecordTable::SetCell(int Col, int Row, std::string_view Text) {
    CheckCell(Col, Row);
    rows_[Row].SetCell(Col, Text);
    Changed(TableChange::Kind::Cell, Col, Row);
}

void RecordTable::SetRowTexts(int Row, const std::vector<std::string>& Texts) {
    // Column 0 exists in every table, so this tests the row alone.
    CheckCell(0, Row);
    std::size_t count = std::min(Texts.size(), static_cast<std::size_t>(ColCount()));
    // The views point into Texts, which outlives the call, so the strings are not copied on the
    // way to the row.
    std::vector<std::string_view> views(Texts.begin(), Texts.begin() + count);
    rows_[Row].SetLeading(views);
    Changed(TableChange::Kind::Cell, -1, Row);
}

void RecordTable::SetRowViews(int Row, const std::vector<std::string_view>& Texts) {
    CheckCell(0, Row);
    if (Texts.size() <= static_cast<std::size_t>(ColCount())) {
        rows_[Row].SetLeading(Texts);
    } else {
        // Texts past the last column are dropped before the row sees them.
        rows_[Row].SetLeading(std::vector<std::string_view>(Texts.begin(), Texts.begin() + ColCount()));
    }
    Changed(TableChange::Kind::Cell, -1, Row);
}

// Row may lie past the end: storing row 7 in a table of 5 rows makes it 8 rows, those between
// being empty. The file extent is not touched here; it is set through NoteFileExtent.
void RecordTable::StoreRow(int Row, CellRow&& Cells) {
    if (Row < 0) throw std::out_of_range("negative row");
    if (Row >= RowCount()) rows_.resize(static_cast<std::size_t>(Row) + 1);
    // Taken before the row's empty tail is trimmed, so empty fields at the end of a record still
    // count as columns.
    colCount_ = std::max(colCount_, Cells.Size());
    // The old bytes described the old cells. New ones can therefore be kept only after this call,
    // which also makes sure that the row exists.
    DropRecordBytes(Row);
    CellRow& row = rows_[Row];
    // A row with no more cells than the new one is replaced whole. A longer one is written over
    // from column 0, so its further cells keep their texts.
    if (row.Size() <= Cells.Size()) {
        row = std::move(Cells);
        row.TrimEmptyTail();
    } else {
        row.SetLeading(Cells);
    }
}

void RecordTable::NotifyStructureChanged() { Changed(TableChange::Kind::Structure); }

// Spare room of up to a sixteenth of the rows is left alone, since shrinking may move every row.
// With 1600 rows the limit is 100: a capacity of 2048 has 448 to spare and is given back.
void RecordTable::ReleaseSpareRows() {
    // The list doubles as it grows: up to half of it would stay unused for the table's life.
    if (rows_.capacity() - rows_.size() > rows_.size() / 16) rows_.shrink_to_fit();
    keptRecords_.shrink_to_fit();
}

// The extent only grows here, so several files read into one table leave the largest columns and
// rows among them. It is capped at the table's present size, so the rows have to be stored first.
void RecordTable::NoteFileExtent(int Cols, int Rows) {
    if (!HasFileExtent()) return;
    fileCols_ = std::min(std::max(fileCols_, Cols), colCount_);
    fileRows_ = std::min(std::max(fileRows_, Rows), RowCount());
}

int RecordTable::WrittenColCount() const {
    if (!HasFileExtent()) return colCount_;
    int count = fileCols_;
    // Each row is searched from its right end down to the count found so far, so later rows are
    // asked only about columns that could still raise it. With a file extent of 2 columns and a
    // text in column 3, the result is 4.
    for (const CellRow& row : rows_)
        for (int col = std::min(row.Size(), colCount_) - 1; col >= count; --col)
            if (!row.Cell(col).empty()) {
                count = col + 1;
                break;
            }
    return count;
}

int RecordTable::WrittenRowCount() const {
    if (!HasFileExtent()) return RowCount();
    // The search runs from the bottom and the first row holding a text decides. With fileRows_ at
    // 3 and a text in row 6 the result is 7, so the blank rows between are written too.
    for (int row = RowCount() - 1; row >= fileRows_; --row) {
        const CellRow& cells = rows_[static_cast<std::size_t>(row)];
        for (int col = std::min(cells.Size(), colCount_) - 1; col >= 0; --col)
            if (!cells.Cell(col).empty()) return row + 1;
    }
    return fileRows_;
}

int RecordTable::ColWidth(int Col) const {
    CheckCell(Col, 0);
    return static_cast<std::size_t>(Col) < widths_.size() ? widths_[Col] : DefaultColWidth;
}

void RecordTable::HoldWidthsUpTo(int Count) {
    if (static_cast<std::size_t>(Count) > widths_.size()) widths_.resize(Count, DefaultColWidth);
}

void RecordTable::SetColWidth(int Col, int Width) {
    CheckCell(Col, 0);
    HoldWidthsUpTo(Col + 1);
    widths_[Col] = std::max(Width, 0);
    Changed(TableChange::Kind::Widths, Col);
}

// The observer gets the clamped position, not the one asked for, and is called even when the
// current cell did not move.
void RecordTable::SetCurrentCell(int Col, int Row) {
    col_ = Col;
    row_ = Row;
    ClampCurrent();
    Changed(TableChange::Kind::Current, col_, row_);
}

// Has to run after the new size is in place and before the change is reported, so that an observer
// never reads a current cell outside the table.
void RecordTable::ClampCurrent() {
    col_ = std::clamp(col_, 0, ColCount() - 1);
    row_ = std::clamp(row_, FixedRows, RowCount() - 1);
}

void RecordTable::InsertColumnAt(int Index) {
    if (Index < 0 || Index > ColCount()) throw std::out_of_range("no column " + std::to_string(Index));
    if (arena_.HeldBytes() > 0) {
        // Most rows grow out of their room: all of them move into a fresh arena, the old one goes.
        RowArena fresh;
        for (CellRow& row : rows_) row.InsertCell(Index, &fresh);
        // The old arena may go only now, when no row has its cells in it any more.
        arena_ = std::move(fresh);
    } else {
        for (CellRow& row : rows_) row.InsertCell(Index);
    }
    // An index past the held widths needs no entry, because such columns already count as 64 wide.
    if (static_cast<std::size_t>(Index) < widths_.size()) widths_.insert(widths_.begin() + Index, DefaultColWidth);
    ++colCount_;
    // Only a column inserted among the file's own widens the extent. With fileCols_ at 3, Index 2
    // makes it 4, while Index 3 leaves it at 3 until the new column holds a text.
    if (Index < fileCols_) ++fileCols_;
    Changed(TableChange::Kind::Structure);
}

void RecordTable::RemoveColumnAt(int Index) {
    CheckCell(Index, 0);
    // The last column stays as a column: its cells, field name included, are emptied, and without
    // held widths it is back at the default.
    if (ColCount() == 1) {
        for (CellRow& row : rows_) row.Clear();
        widths_.clear();
    } else {
        for (CellRow& row : rows_) row.RemoveCell(Index);
        if (static_cast<std::size_t>(Index) < widths_.size()) widths_.erase(widths_.begin() + Index);
        --colCount_;
        if (Index < fileCols_) --fileCols_;
        ClampCurrent();
    }
    Changed(TableChange::Kind::Structure);
}

void RecordTable::InsertRowAt(int Index) {
    if (Index < FixedRows || Index > RowCount()) throw std::out_of_range("no record row " + std::to_string(Index));
    rows_.emplace(rows_.begin() + Index);
    if (Index < fileRows_) ++fileRows_;
    // Rows from Index on now stand one lower, and their kept bytes follow: those of row 3 belong
    // to row 4 after an insert at 3. The new row has none.
    ShiftRecordBytes(Index, 1);
    Changed(TableChange::Kind::Structure);
}

void RecordTable::RemoveRowAt(int Index) {
    if (Index < FixedRows || Index >= RowCount()) throw std::out_of_range("no record row " + std::to_string(Index));
    // Comes before the shift below, which would otherwise give the bytes of the next row the same
    // row number as those of the removed one.
    DropRecordBytes(Index);
    if (RecordCount() == 1) {
        rows_[Index].Clear();
    } else {
        rows_.erase(rows_.begin() + Index);
        ShiftRecordBytes(Index + 1, -1);
        if (Index < fileRows_) --fileRows_;
        ClampCurrent();
    }
    Changed(TableChange::Kind::Structure);
}

void RecordTable::AppendColumn() { InsertColumnAt(ColCount()); }

void RecordTable::AppendRow() { InsertRowAt(RowCount()); }

void RecordTable::EmptyTable() {
    // The rows let go of their cells before the arena that holds them is cleared.
    rows_.assign(InitialRowCount, CellRow());
    arena_.Clear();  // no row uses it now
    widths_.clear();
    colCount_ = InitialColCount;
    // The table has no file extent from here on, so file tails, forms and record bytes are ignored
    // until KeepFileExtent is called again.
    fileCols_ = fileRows_ = -1;
    fileTail_.clear();
    fileForm_ = TableFileForm();
    keptRecords_.clear();
    ClampCurrent();
    Changed(TableChange::Kind::Structure);
}

// row_ is kept between 1 and RowCount() - 1, so the index is valid for both keys.
void RecordTable::InsertKey() { InsertRowAt(row_); }

void RecordTable::DeleteKey() { RemoveRowAt(row_); }

void RecordTable::MoveColumn(int From, int To) {
    CheckCell(From, 0);
    CheckCell(To, 0);
    if (From == To) return;
    for (CellRow& row : rows_) row.MoveCell(From, To);
    // Columns past the held widths are all 64 wide: moving one among them changes no width.
    if (static_cast<std::size_t>(std::min(From, To)) < widths_.size()) {
        // Both positions need an entry before the erase and insert. With widths {100} and a move
        // from 0 to 2, the list becomes {100, 64, 64} and then {64, 64, 100}.
        HoldWidthsUpTo(std::max(From, To) + 1);
        int width = widths_[From];
        widths_.erase(widths_.begin() + From);
        widths_.insert(widths_.begin() + To, width);
    }
    // The current cell stays on the field it showed.
    if (col_ == From)
        col_ = To;
    else if (From < col_ && col_ <= To)
        --col_;
    else if (To <= col_ && col_ < From)
        ++col_;
    Changed(TableChange::Kind::Layout);
}

bool RecordTable::SortByColumn(int Col) {
    CheckCell(Col, 0);
    // Returns before the sort state is touched, so a click that sorts nothing does not flip the
    // direction.
    if (RecordCount() < 2) return false;
    if (Col != sortColumn_) {
        sortColumn_ = Col;
        sortAscending_ = true;
    } else {
        sortAscending_ = !sortAscending_;
    }
    // The empty rows the grid shows below a file's records are not the file's: they stay below.
    const int end = HasFileExtent() ? std::max(WrittenRowCount(), FixedRows) : RowCount();
    // string_view compares as unsigned bytes, which is the order wanted: no case folding, no numbers.
    if (!keptRecords_.empty()) {
        // Kept bytes follow their rows: the order is found first, then applied to both.
        std::vector<int> order(static_cast<std::size_t>(RecordCount()));
        // Holds row numbers, not offsets: 1, 2, 3 and so on. Entries past sortedEnd keep their own
        // number, so those rows stay in place.
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) + FixedRows;
        const auto cell = [&](int Row) { return rows_[static_cast<std::size_t>(Row)].Cell(Col); };
        const auto sortedEnd = order.begin() + (end - FixedRows);
        // Descending swaps the operands instead of reversing the result, so records with equal
        // texts keep their order in both directions.
        if (sortAscending_)
            std::stable_sort(order.begin(), sortedEnd, [&](int a, int b) { return cell(a) < cell(b); });
        else
            std::stable_sort(order.begin(), sortedEnd, [&](int a, int b) { return cell(b) < cell(a); });
        std::vector<CellRow> ordered;
        ordered.reserve(rows_.size());
        ordered.push_back(std::move(rows_[0]));
        for (int from : order) ordered.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
        rows_ = std::move(ordered);
        ReorderRecordBytes(order);
        Changed(TableChange::Kind::Layout);
        return true;
    }
    // With no bytes to carry along, the rows are sorted in place without a list of the order.
    auto first = rows_.begin() + FixedRows;
    auto last = rows_.begin() + end;
    if (sortAscending_)
        std::stable_sort(first, last, [Col](const CellRow& a, const CellRow& b) { return a.Cell(Col) < b.Cell(Col); });
    else
        std::stable_sort(first, last, [Col](const CellRow& a, const CellRow& b) { return b.Cell(Col) < a.Cell(Col); });
    Changed(TableChange::Kind::Layout);
    return true;
}

// The whole order is tested before any row moves, so a throw leaves the table as it was. The right
// length, each number in range and none twice together mean that every record is named once. Order
// {3, 1, 2} puts old row 3 into row 1.
void RecordTable::ReorderRecords(const std::vector<int>& Order) {
    if (Order.size() != static_cast<std::size_t>(RecordCount())) throw std::invalid_argument("not an order of the records");
    std::vector<bool> taken(rows_.size(), false);
    for (int from : Order) {
        if (from < FixedRows || from >= RowCount() || taken[from]) throw std::invalid_argument("not an order of the records");
        taken[from] = true;
    }
    std::vector<CellRow> ordered;
    ordered.reserve(rows_.size());
    ordered.push_back(std::move(rows_[0]));
    for (int from : Order) ordered.push_back(std::move(rows_[from]));
    rows_ = std::move(ordered);
    ReorderRecordBytes(Order);
    Changed(TableChange::Kind::Layout);
}

// Finds the place by binary search and inserts there, which keeps the list in row order with one
// entry to a row. A second call for a row replaces its bytes.
void RecordTable::KeepRecordBytes(int Row, std::string_view Bytes) {
    if (!HasFileExtent() || Row < 0 || Row >= RowCount()) return;
    const auto at = std::lower_bound(keptRecords_.begin(), keptRecords_.end(), Row,
                                     [](const KeptRecord& Kept, int Wanted) { return Kept.Row < Wanted; });
    if (at != keptRecords_.end() && at->Row == Row)
        at->Bytes.assign(Bytes);
    else
        keptRecords_.insert(at, KeptRecord{Row, std::string(Bytes)});
}

// The pointer leads into the list of kept records and holds only until that list next changes.
const std::string* RecordTable::RecordBytes(int Row) const {
    const auto at = std::lower_bound(keptRecords_.begin(), keptRecords_.end(), Row,
                                     [](const KeptRecord& Kept, int Wanted) { return Kept.Row < Wanted; });
    return at != keptRecords_.end() && at->Row == Row ? &at->Bytes : nullptr;
}

void RecordTable::DropRecordBytes(int Row) {
    if (keptRecords_.empty()) return;
    const auto at = std::lower_bound(keptRecords_.begin(), keptRecords_.end(), Row,
                                     [](const KeptRecord& Kept, int Wanted) { return Kept.Row < Wanted; });
    if (at != keptRecords_.end() && at->Row == Row) keptRecords_.erase(at);
}

// All entries from From on move by the same amount, so the list stays in row order without
// sorting.
void RecordTable::ShiftRecordBytes(int From, int Shift) {
    for (KeptRecord& kept : keptRecords_)
        if (kept.Row >= From) kept.Row += Shift;
}

void RecordTable::ReorderRecordBytes(const std::vector<int>& Order) {
    if (keptRecords_.empty()) return;
    // The inverse of Order, from old row to new: {3, 1, 2} gives row 3 the new number 1, row 1 the
    // number 2 and row 2 the number 3. The header's bytes keep row 0.
    std::vector<int> newRow(rows_.size(), -1);
    for (std::size_t i = 0; i < Order.size(); ++i)
        newRow[static_cast<std::size_t>(Order[i])] = static_cast<int>(i) + FixedRows;
    for (KeptRecord& kept : keptRecords_)
        if (kept.Row >= FixedRows) kept.Row = newRow[static_cast<std::size_t>(kept.Row)];
    // The numbers changed in place, and the binary searches need row order again.
    std::sort(keptRecords_.begin(), keptRecords_.end(),
              [](const KeptRecord& a, const KeptRecord& b) { return a.Row < b.Row; });
}

// Empty cells are not measured, so a column without texts gets 0 + 9 pixels and one whose widest
// text is 40 gets 49. Afterwards every column has a held width.
void RecordTable::FitColumnWidths(const TextWidthFunction& TextWidth) {
    std::vector<int> widest(ColCount(), 0);
    for (const CellRow& row : rows_)
        for (int col = 0; col < row.Size(); ++col) {
            std::string_view text = row.Cell(col);
            if (!text.empty()) widest[col] = std::max(widest[col], TextWidth(text));
        }
    widths_.resize(colCount_);
    for (int col = 0; col < ColCount(); ++col) widths_[col] = widest[col] + FitMargin;
    Changed(TableChange::Kind::Widths);
}

void RecordTable::WidenColumnToTexts(int Col, const TextWidthFunction& TextWidth) {
    CheckCell(Col, 0);
    int widest = 0;
    for (const CellRow& row : rows_) {
        std::string_view text = row.Cell(Col);
        if (!text.empty()) widest = std::max(widest, TextWidth(text));
    }
    // At the default width of 64, a widest text of 60 changes nothing and reports nothing, while
    // one of 70 widens the column to 74.
    if (widest + EditMargin > ColWidth(Col)) {
        HoldWidthsUpTo(Col + 1);
        widths_[Col] = widest + EditMargin;
        Changed(TableChange::Kind::Widths, Col);
    }
}

// The observer runs inside this call and may read the table at once, so the methods call it only
// when their rows, sizes and current cell agree again. The revision is raised first, so the
// observer already sees the new number.
void RecordTable::Changed(TableChange::Kind What, int Col, int Row) {
    ++revision_;
    if (onChanged_.Call) onChanged_.Call(TableChange{What, Col, Row});
}

}  // namespace vorn
