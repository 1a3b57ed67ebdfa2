// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record table: a grid of byte-string cells whose row 0 holds the field names and whose further rows
// are records. Every command of the Database page is one method here, so a view only calls them and
// re-reads what it shows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/CellRow.h"

namespace vorn {

// Width in pixels of a cell text in the table's font, regular style. Supplied by the window.
using TextWidthFunction = std::function<int(std::string_view Text)>;

// The form of the file a table was read from, which its writer writes again: a table that keeps its
// file's extent remembers it (see RecordTable::KeepFileExtent); any other table is written in Vorn's
// own form (see TableFile.h).
struct TableFileForm {
    bool Kept = false;             // whether a file was read: else Vorn's own form
    char Delimiter = ',';          // '\0': one field to a record
    std::string LineEnd = "\r\n";  // after every record, and in place of a line break inside a cell
    bool FinalLineEnd = true;      // whether the last record has its line end
    bool ByteOrderMark = false;    // the UTF-8 byte-order mark before the first record
    bool QuoteAll = false;         // every field between quotes
    bool EmptyAsNothing = false;   // an empty field written as no bytes at all, not as ""
    bool QuoteCandidates = false;  // a field holding another delimiter candidate between quotes
};

// What an operation changed, reported after it is done (see SetOnChanged).
struct TableChange {
    enum class Kind {
        Cell,       // one cell's text: Col, Row; Col -1 for the texts of the whole row
        Widths,     // column widths only
        Current,    // the current cell only
        Layout,     // rows reordered (sort, column move): same sizes, texts moved
        Structure,  // rows or columns added or removed, or the whole table reset
    };
    Kind What;
    int Col = -1;
    int Row = -1;
};

class RecordTable {
public:
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 21;
    static constexpr int FixedRows = 1;
    static constexpr int FixedCols = 0;
    static constexpr int MinColCount = 1;
    static constexpr int MinRowCount = 2;  // the header and one record

    // The initial state: 3 columns, 5 rows, every cell empty, every column 64 pixels, cell (0, 1) current.
    RecordTable();
    // A table of the given size (raised to at least 1 column and 2 rows), every cell empty.
    RecordTable(int ColCount, int RowCount);

    int ColCount() const noexcept { return colCount_; }
    int RowCount() const noexcept { return static_cast<int>(rows_.size()); }
    int RecordCount() const noexcept { return RowCount() - 1; }
    // Raise or lower the size (never below 1 column and 2 rows). New cells are empty, new columns
    // 64 pixels wide; the current cell moves into the table when it falls outside.
    void SetColCount(int Count);
    void SetRowCount(int Count);

    // The text of a cell, without a copy; valid until the table next changes.
    // Throws std::out_of_range outside the table.
    std::string_view Cell(int Col, int Row) const;
    // The texts of Row's first Count cells (Count at most ColCount) into Out, without copies.
    void RowCells(int Row, int Count, std::string_view* Out) const {
        CheckCell(Count > 0 ? Count - 1 : 0, Row);
        rows_[static_cast<std::size_t>(Row)].Cells(Count, Out);
    }
    void SetCell(int Col, int Row, std::string_view Text);
    // Row 0's cell: the field name of column Col.
    std::string_view FieldName(int Col) const { return Cell(Col, 0); }
    void SetFieldName(int Col, std::string_view Name) { SetCell(Col, 0, Name); }
    // Writes Texts into Row from column 0 on, as far as both the row and Texts reach;
    // the row's further cells keep their texts.
    void SetRowTexts(int Row, const std::vector<std::string>& Texts);
    void SetRowViews(int Row, const std::vector<std::string_view>& Texts);  // the same without copies

    int ColWidth(int Col) const;
    void SetColWidth(int Col, int Width);  // a negative width is taken as 0
    int RowHeight(int /*Row*/) const noexcept { return DefaultRowHeight; }

    // The current cell always lies in a record row (row 1 or below) inside the table.
    int Col() const noexcept { return col_; }
    int Row() const noexcept { return row_; }
    // Clamped into the table's record rows and columns.
    void SetCurrentCell(int Col, int Row);

    // Column Index and those to its right move one place right with their cells and widths; the new
    // column is empty (header included) and 64 pixels wide. Index may equal ColCount (appends).
    void InsertColumnAt(int Index);
    // Removes the column; with a single column left, it is emptied and set to 64 pixels instead.
    // When the current column no longer exists, the last column becomes current.
    void RemoveColumnAt(int Index);
    // Rows Index and below move one place down; the new row is empty. Index from 1 to RowCount:
    // the header row stays in place.
    void InsertRowAt(int Index);
    // Removes a record row (Index 1 or more). The table keeps at least one record: removing the only
    // one empties it instead. When the current row no longer exists, the last row becomes current.
    void RemoveRowAt(int Index);
    void AppendColumn();
    void AppendRow();

    // Every cell emptied, then 3 columns, 5 rows, all 64 pixels wide (File > Close).
    void EmptyTable();

    // The Insert key: an empty record before the current one, which stays current by index.
    void InsertKey();
    // The Delete key: removes the current record, or empties it when it is the only one.
    void DeleteKey();
    // Popup commands on the current column.
    void InsertColumn() { InsertColumnAt(col_); }
    void DeleteColumn() { RemoveColumnAt(col_); }

    // Moves column From to position To with its cells and width, the columns between shifting by one
    // (a header drag). The current cell follows the moved column when it was in it.
    void MoveColumn(int From, int To);

    // A click on a header cell. Only with two or more records: a new sort column sorts ascending, the
    // sort column again flips the direction; the records are ordered by the bytes of that column's texts.
    // In a table that keeps its file's extent only the rows it writes are sorted: the empty rows the
    // grid shows below them stay there. The current row index stays. Returns whether it sorted.
    bool SortByColumn(int Col);
    int SortColumn() const noexcept { return sortColumn_; }
    bool SortAscending() const noexcept { return sortAscending_; }
    // The sort column and direction a sort ordered by another rule leaves, and an undone sort restores.
    void SetSortState(int Col, bool Ascending) noexcept {
        sortColumn_ = Col;
        sortAscending_ = Ascending;
    }
    // The records in a new order: record row i + 1 becomes the row that was Order[i] (a record row,
    // each once). The current row index stays, as after a sort.
    void ReorderRecords(const std::vector<int>& Order);

    // Every column's width becomes the widest of its texts, header included, plus 9 pixels
    // (an empty column is 9 wide).
    void FitColumnWidths(const TextWidthFunction& TextWidth);
    // While a cell of column Col is edited: widen (never narrow) to the widest text plus 4 pixels.
    void WidenColumnToTexts(int Col, const TextWidthFunction& TextWidth);

    // Called after every change with what changed; one observer (the view's model), none by default.
    // A copy of the table starts without an observer: the view watches the table it was given.
    void SetOnChanged(std::function<void(const TableChange&)> observer) { onChanged_.Call = std::move(observer); }
    // Raised by every change, so a view can tell whether to re-read.
    unsigned long Revision() const noexcept { return revision_; }

    // For the file reader: the cells of one row set from column 0 on in one step, the row and the
    // column count raised as needed; cells beyond keep their texts.
    // All of Cells, empty ones at its end included. The call reports nothing; the reader reports one
    // Structure change when it is done.
    void StoreRow(int Row, CellRow&& Cells);
    // Where the reader cuts the blocks of the rows it stores: they live as long as the table.
    RowArena* ReadingArena() noexcept { return &arena_; }
    void NotifyStructureChanged();
    // Gives back the room the rows' list grew beyond its rows while a file was read.
    void ReleaseSpareRows();

    // A table that keeps its file's extent (the window's, from its Open on) remembers the columns
    // and rows the files read into it held, moved along as columns and rows are inserted and removed
    // among them. The shape the grid shows beyond it (3 x 5 at the least, one record at the least)
    // is not the file's: the writer writes the file's extent, grown to the last cell that holds a
    // text. Any other table, a new one among them, has no extent and is written whole.
    void KeepFileExtent() noexcept { fileCols_ = fileRows_ = 0; }
    bool HasFileExtent() const noexcept { return fileCols_ >= 0; }
    // From the reader: the file held Cols columns and Rows rows. Nothing without KeepFileExtent.
    void NoteFileExtent(int Cols, int Rows);
    // The columns and rows the writer writes.
    int WrittenColCount() const;
    int WrittenRowCount() const;
    // The bytes of its file from the Ctrl+Z that ended the text on, which a table that keeps its
    // file's extent writes back after its rows: no byte after it is lost by an Open and a Save.
    const std::string& FileTail() const noexcept { return fileTail_; }
    void SetFileTail(std::string Bytes) {
        if (HasFileExtent()) fileTail_ = std::move(Bytes);
    }

    // The form of the file last read into a table that keeps its file's extent; the reader notes it.
    const TableFileForm& FileForm() const noexcept { return fileForm_; }
    void SetFileForm(TableFileForm Form) {
        if (HasFileExtent()) fileForm_ = std::move(Form);
    }

    // The bytes a record of a table that keeps its file's extent was read from, kept by the reader
    // only where the file's form would write the record otherwise (a needless quote, a field like
    // "a"b, a line break other than the file's inside quotes), without its line end. They move with
    // their row through sorts, inserts and deletes and go with a deleted row. They stay through
    // edits and column moves, since the writer writes them only while they still read as the row's
    // cells: an edit taken back, or a column moved back, gives them back. Regular records keep
    // nothing.
    void KeepRecordBytes(int Row, std::string_view Bytes);
    // The row's kept bytes, or nullptr.
    const std::string* RecordBytes(int Row) const;
    std::size_t KeptRecordCount() const noexcept { return keptRecords_.size(); }

private:
    void Changed(TableChange::Kind What, int Col = -1, int Row = -1);
    // Throws std::out_of_range for a cell outside the table; asked of every cell read, so the test
    // is inline and the message is made out of line.
    void CheckCell(int Col, int Row) const {
        if (Col < 0 || Col >= colCount_ || Row < 0 || Row >= RowCount()) [[unlikely]]
            ThrowOutside(Col, Row);
    }
    [[noreturn]] static void ThrowOutside(int Col, int Row);
    void ClampCurrent();
    // Widths are held for the columns up to the last one set; those past it are 64 wide, so a file of a
    // million fields costs no width storage until a width is set or fitted.
    void HoldWidthsUpTo(int Count);
    void DropRecordBytes(int Row);
    // Kept bytes of rows From and below move by Shift rows.
    void ShiftRecordBytes(int From, int Shift);
    // Row i + 1 now holds the row that was Order[i].
    void ReorderRecordBytes(const std::vector<int>& Order);

    RowArena arena_;  // before the rows: they end first
    std::vector<CellRow> rows_;
    int colCount_;
    int fileCols_ = -1;  // -1: no file extent
    int fileRows_ = -1;
    std::string fileTail_;
    TableFileForm fileForm_;
    struct KeptRecord {
        int Row;
        std::string Bytes;
    };
    std::vector<KeptRecord> keptRecords_;  // in row order
    std::vector<int> widths_;  // columns 0 to widths_.size() - 1; at most colCount_ entries
    int col_ = 0;
    int row_ = 1;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    unsigned long revision_ = 0;
    struct Observer {
        std::function<void(const TableChange&)> Call;
        Observer() = default;
        Observer(const Observer&) {}
        Observer& operator=(const Observer&) { return *this; }
        Observer(Observer&&) noexcept = default;
        Observer& operator=(Observer&&) noexcept = default;
    };
    Observer onChanged_;
};

}  // namespace vorn
