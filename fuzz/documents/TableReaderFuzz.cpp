// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read into a table: no crash, no hang, and the table writes to a file that reads back into
// the same cells and writes again to the same bytes. Bytes handed in small pieces, as a file hands
// them, read into the same cells as the whole text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/FieldName.h"
#include "documents/TableFile.h"

namespace {

// Pieces of 1 to 16 bytes, their sizes taken in turn from the text's own bytes, so every line end,
// quote and delimiter falls on a piece boundary in some input.
int ReadInPieces(vorn::RecordTable& Table, std::string_view Bytes) {
    return vorn::ReadTablePieces(Table, [Bytes] {
        return vorn::BytePieces([Bytes, at = std::size_t{0}]() mutable {
            if (at >= Bytes.size()) return std::string_view();
            const std::size_t size = 1 + static_cast<unsigned char>(Bytes[at]) % 16;
            const std::string_view piece = Bytes.substr(at, size);
            at += piece.size();
            return piece;
        });
    });
}

bool SameCells(const vorn::RecordTable& Left, const vorn::RecordTable& Right) {
    if (Left.ColCount() != Right.ColCount() || Left.RowCount() != Right.RowCount()) return false;
    for (int row = 0; row < Left.RowCount(); ++row)
        for (int col = 0; col < Left.ColCount(); ++col)
            if (Left.Cell(col, row) != Right.Cell(col, row)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    vorn::RecordTable table(1, 2);
    const int lines = vorn::ReadTableText(table, bytes);
    vorn::RecordTable pieces(1, 2);
    if (ReadInPieces(pieces, bytes) != lines || !SameCells(pieces, table)) __builtin_trap();
    // Reading over cells already set takes the growth-only path through existing rows.
    vorn::ReadTableText(table, bytes.substr(Size / 2));

    // Cells that come from reading hold no Ctrl+Z and only CR LF line breaks: every one reads back.
    const std::string file = vorn::TableFileText(table);
    if (file.empty()) __builtin_trap();  // even the smallest table writes its two rows
    vorn::RecordTable again(1, 2);
    vorn::ReadTableText(again, file);
    if (!SameCells(again, table)) __builtin_trap();
    if (vorn::TableFileText(again) != file) __builtin_trap();

    // The window's table keeps the file's extent: what it writes reads back into the same cells.
    vorn::RecordTable window;
    window.KeepFileExtent();
    vorn::ReadTableText(window, bytes);
    const std::string saved = vorn::TableFileText(window);
    vorn::RecordTable reopened;
    reopened.KeepFileExtent();
    vorn::ReadTableText(reopened, saved);
    if (vorn::TableFileText(reopened) != saved) __builtin_trap();
    if (reopened.WrittenColCount() != window.WrittenColCount() ||
        (window.WrittenColCount() > 0 && reopened.WrittenRowCount() != window.WrittenRowCount()))
        __builtin_trap();
    for (int row = 0; window.WrittenColCount() > 0 && row < window.WrittenRowCount(); ++row)
        for (int col = 0; col < window.WrittenColCount(); ++col)
            if (reopened.Cell(col, row) != window.Cell(col, row)) __builtin_trap();
    // Records moved take their kept bytes with them: moved and moved back, the same bytes.
    std::vector<int> reversed;
    for (int row = window.RowCount() - 1; row >= 1; --row) reversed.push_back(row);
    window.ReorderRecords(reversed);
    window.MoveColumn(0, window.ColCount() - 1);
    window.ReorderRecords(reversed);
    window.MoveColumn(window.ColCount() - 1, 0);
    if (vorn::TableFileText(window) != saved) __builtin_trap();
    for (int col = 0; col < window.ColCount(); ++col) {
        std::string scratch;
        if (vorn::FieldNameOf(window.FieldName(col), col, scratch).size() > window.FieldName(col).size())
            __builtin_trap();
    }
    return 0;
}
