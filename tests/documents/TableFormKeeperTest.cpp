// SPDX-License-Identifier: GPL-3.0-or-later
// A batch's table, laid out in Vorn's form, written in the form of the file it was read from.
#include <gtest/gtest.h>

#include "TableGrid.h"
#include "documents/TableFile.h"
#include "documents/TableFormKeeper.h"

namespace vorn {
namespace {

// Hands Text in pieces of Size bytes.
TableLineReader::PieceSource InPieces(const std::string& Text, std::size_t Size) { return TextInPieces(Text, Size); }

// What the keeper writes for the batch's cells (laid out by Vorn's writer) over File, the file's
// bytes and the output handed over in pieces of Size bytes.
std::string Kept(const std::string& File, const Grid& Cells, std::size_t Size = 1 << 20, bool HeaderInOutput = true) {
    std::string vornForm = TableFileText(TableOf(Cells));
    if (!HeaderInOutput) vornForm.erase(0, vornForm.find("\r\n") + 2);
    std::string out;
    TableFormKeeper keeper(InPieces(File, Size), TableExtent::Whole, HeaderInOutput,
                           [&out](std::string_view Bytes) { out.append(Bytes); });
    for (std::size_t at = 0; at < vornForm.size(); at += Size) keeper.Write(std::string_view(vornForm).substr(at, Size));
    keeper.Finish();
    return out;
}

TEST(TableFormKeeperTest, ARecordAsReadKeepsItsBytesAndAChangedOneItsOtherFields) {
    struct Case {
        std::string File;
        Grid Cells;
        std::string Written;
    };
    for (const Case& c : std::vector<Case>{
             // Every field as the file holds it, its quotes and its odd line ends too.
             {"a;b;c\r\n1;\"x\";3\n2;;\r", {{"a", "b", "c"}, {"1", "x", "3"}, {"2", "", ""}}, "a;b;c\r\n1;\"x\";3\n2;;\r"},
             // A changed cell in the file's quoting; the record's other fields keep their bytes.
             {"a;b;c\n1;\"x\";3\n", {{"a", "b", "c"}, {"1", "x", "9;9"}}, "a;b;c\n1;\"x\";\"9;9\"\n"},
             {"\"a\",\"b\"\n\"1\",\"2\"\n\"3\",\"4\"\n", {{"a", "b"}, {"1", "2"}, {"3", "5"}},
              "\"a\",\"b\"\n\"1\",\"2\"\n\"3\",\"5\"\n"},
             // A short record stays short unless a cell beyond it is filled.
             {"a,b,c\r\n1\r\n2\r\n", {{"a", "b", "c"}, {"7", "", ""}, {"2", "", "x"}}, "a,b,c\r\n7\r\n2,\"\",x\r\n"},
             // A line break put into a cell is the file's.
             {"a,b\n1,2\n", {{"a", "b"}, {"1", "two\r\nlines"}}, "a,b\n1,\"two\nlines\"\n"},
             // The last record keeps having no line end, and is not lost when emptied.
             {"a\n1", {{"a"}, {""}}, "a\n\"\""},
             {"a,b\r\n1,2", {{"a", "b"}, {"1", "3"}}, "a,b\r\n1,3"},
             // Rows of the table's smallest shape are not the file's.
             {"a,b\r\n", {{"a", "b", ""}, {"", "", ""}}, "a,b\r\n"},
             {"", {{""}, {""}}, ""},
             // A field opening a quote it never closes gets its quotes doubled: a quote written
             // after it would otherwise close it and join the records between.
             {"a,b\n\"q,1\n2,3\n", {{"a", "b"}, {"\"q", "1"}, {"2", "4,5"}}, "a,b\n\"\"\"q\",1\n2,\"4,5\"\n"},
             // A byte-order mark stays before the header.
             {"\xEF\xBB\xBFId;N\n1;2\n", {{"\xEF\xBB\xBFId", "N"}, {"1", "3"}}, "\xEF\xBB\xBFId;N\n1;3\n"},
         }) {
        for (std::size_t size : {std::size_t(1), std::size_t(2), std::size_t(1) << 20})
            EXPECT_EQ(Kept(c.File, c.Cells, size), c.Written) << c.File << " in pieces of " << size;
    }
}

// Among the records the delimiter's detection reads, a changed cell holding another delimiter is
// quoted, so that the file still reads with its own; after them it is written as the producer would.
TEST(TableFormKeeperTest, AChangedRecordNeverTurnsTheFileToAnotherDelimiter) {
    std::string file = "a,b\n";
    Grid cells = {{"a", "b"}};
    for (int i = 1; i <= 30; ++i) {
        file += std::to_string(i) + ",x\n";
        cells.push_back({std::to_string(i), "x"});
    }
    cells[1][1] = "p;q;r";
    cells[30][1] = "p;q;r";
    const std::string written = Kept(file, cells);
    EXPECT_NE(written.find("\n1,\"p;q;r\"\n"), std::string::npos);
    EXPECT_NE(written.find("\n30,p;q;r\n"), std::string::npos);
    RecordTable back(1, 2);
    ReadTableText(back, written);
    EXPECT_EQ(back.ColCount(), 2);
    EXPECT_EQ(back.Cell(1, 1), "p;q;r");
    EXPECT_EQ(back.Cell(1, 30), "p;q;r");
}

TEST(TableFormKeeperTest, ALaterPiecePassesOverItsHeaderLine) {
    EXPECT_EQ(Kept("a;b\n1;2\n3;4\n", {{"a", "b"}, {"1", "2"}, {"3", "9"}}, 3, false), "1;2\n3;9\n");
}

}  // namespace
}  // namespace vorn
