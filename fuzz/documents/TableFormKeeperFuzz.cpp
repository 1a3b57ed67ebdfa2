// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a table file that a batch ran over: with every cell as read, the batch's table in the
// file's form is the file's own text (or, where a field opens a quote it never closes, reads back to
// the same cells); with a cell changed, it reads back with that cell and every other one as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/TableFile.h"
#include "documents/TableFormKeeper.h"
#include "documents/TableLineReader.h"

namespace {

std::string Kept(std::string_view File, const vorn::RecordTable& Table) {
    std::string out;
    vorn::TableFormKeeper keeper(vorn::TextInPieces(File, 7), vorn::TableExtent::Whole, true,
                                 [&out](std::string_view Bytes) { out.append(Bytes); });
    vorn::WriteTable(Table, keeper.Sink());
    keeper.Finish();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    bool ended = false;
    const std::string_view text = vorn::UpToTextEnd(bytes, ended);
    vorn::RecordTable table(1, 2);
    const int lines = vorn::ReadTableText(table, text);
    // The file's own text, but for a field that opens a quote it never closes, written anew.
    const std::string kept = Kept(text, table);
    if (kept != text && text.find('"') == std::string_view::npos) __builtin_trap();
    // Bytes written anew can lead the delimiter's detection elsewhere in a table made for it (one
    // whose first records hold other candidates in such fields): that case is left out here.
    if (kept != text && vorn::DetectDelimiter(kept) == vorn::DetectDelimiter(text)) {
        vorn::RecordTable same(1, 2);
        if (vorn::ReadTableText(same, kept) != lines) __builtin_trap();
        for (int r = 0; r < lines; ++r)
            for (int col = 0; col < table.ColCount(); ++col)
                if (table.Cell(col, r) != (col < same.ColCount() ? same.Cell(col, r) : std::string_view()))
                    __builtin_trap();
    }
    if (lines < 2) return 0;

    // The last record's first cell changed to one that needs quotes in any form.
    const int row = lines - 1;
    const std::string changed = "x;y,\"z";
    table.SetCell(0, row, changed);
    const std::string written = Kept(text, table);
    // The same for a changed record among the first ones.
    if (vorn::DetectDelimiter(written) != vorn::DetectDelimiter(text)) return 0;
    vorn::RecordTable back(1, 2);
    if (vorn::ReadTableText(back, written) != lines) __builtin_trap();
    for (int r = 0; r < lines; ++r)
        for (int col = 0; col < table.ColCount(); ++col) {
            const std::string_view want = table.Cell(col, r);
            const std::string_view got = col < back.ColCount() ? back.Cell(col, r) : std::string_view();
            if (want != got) __builtin_trap();
        }
    return 0;
}
