// Any bytes read into a table: no crash, no hang, and the table writes again. A table that the
// format can hold reads back from its own file cell for cell. Bytes handed in small pieces, as a
// file hands them, read into the same cells as the whole text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/TableFile.h"

namespace {

// The cells the writer and the reader carry through unchanged: no line end, no Ctrl+Z (the reader's
// end of text), no leading quote, no quote beside a comma, and in the last column no trailing quote
// and no run of quotes (the last field's quotes are stripped and collapsed).
bool CellSurvives(std::string_view Text, bool LastColumn) {
    if (Text.find_first_of("\r\n\x1a") != std::string_view::npos) return false;
    if (!Text.empty() && Text.front() == '"') return false;
    if (Text.find('"') != std::string_view::npos && Text.find(',') != std::string_view::npos) return false;
    if (LastColumn && ((!Text.empty() && Text.back() == '"') || Text.find("\"\"") != std::string_view::npos))
        return false;
    return true;
}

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

bool TableSurvives(const vorn::RecordTable& Table, std::string_view File) {
    const char delimiter = vorn::DetectDelimiter(File);
    const bool singleColumn = Table.ColCount() == 1;
    if (delimiter != ',' && !(singleColumn && delimiter == '\0')) return false;
    for (int row = 0; row < Table.RowCount(); ++row)
        for (int col = 0; col < Table.ColCount(); ++col) {
            const std::string_view text = Table.Cell(col, row);
            if (!CellSurvives(text, col == Table.ColCount() - 1)) return false;
            if (singleColumn && delimiter == '\0' && text.find('\0') != std::string_view::npos) return false;
        }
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

    const std::string file = vorn::TableFileText(table);
    if (file.empty()) __builtin_trap();  // even the smallest table writes its two rows
    vorn::RecordTable again(1, 2);
    vorn::ReadTableText(again, file);
    if (TableSurvives(table, file) && !SameCells(again, table)) __builtin_trap();
    return 0;
}
