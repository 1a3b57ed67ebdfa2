// SPDX-License-Identifier: GPL-3.0-or-later
// A table read from a file is written back in that file's form: its delimiter, line ends, quoting,
// empty cells and byte-order mark.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableLayouts.h"
#include "documents/TableFile.h"

namespace vorn {
namespace {

// The window's table: the initial 3 x 5, keeping its file's extent.
RecordTable WindowTable() {
    RecordTable table;
    table.KeepFileExtent();
    return table;
}

class TableFormTest : public ::testing::TestWithParam<FormCase> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vorn_form_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path() const { return (dir_ / "t.csv").string(); }
    void Put(const std::string& Bytes) const { std::ofstream(Path(), std::ios::binary) << Bytes; }
    std::string Get() const {
        std::ifstream in(Path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::filesystem::path dir_;
};

TEST_P(TableFormTest, OpenAndSaveGiveTheSameBytes) {
    const FormCase& c = GetParam();
    const std::string bytes = LayOut(c.Cells, c.How);
    Put(bytes);
    RecordTable table = WindowTable();
    ReadTableFile(table, Path());
    const Grid cells = AsRead(c.Cells);
    for (std::size_t row = 0; row < cells.size(); ++row)
        for (std::size_t col = 0; col < cells[row].size(); ++col)
            EXPECT_EQ(table.Cell(static_cast<int>(col), static_cast<int>(row)), cells[row][col]) << row << "," << col;
    WriteTableFile(table, Path());
    EXPECT_EQ(Get(), bytes);
}

TEST_P(TableFormTest, AnEditedCellChangesOnlyItsRecord) {
    const FormCase& c = GetParam();
    const int last = static_cast<int>(c.Cells.size()) - 1;
    for (const std::string& text :
         {std::string("new"), std::string(""), std::string("with \"quotes\""),
          std::string(1, c.How.Delimiter == '\t' ? '\t' : c.How.Delimiter), std::string("two\nlines")}) {
        RecordTable table = WindowTable();
        ReadTableText(table, LayOut(c.Cells, c.How));
        Grid edited = c.Cells;
        edited[static_cast<std::size_t>(last)][0] = text;
        table.SetCell(0, last, AsRead(edited)[static_cast<std::size_t>(last)][0]);
        EXPECT_EQ(TableFileText(table), LayOut(edited, c.How)) << "edited to " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableFormTest, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& Info) {
                             std::string name;
                             for (const char* at = Info.param.How.Name; *at; ++at)
                                 if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
                             return name;
                         });

// Files whose first records tell little of their form: blank lines in a one-field file, fields that
// are quoted in every form, records of fewer fields than others. Open and Save give the bytes back,
// and what a save writes saves again to the same bytes.
TEST(TableFormTest, ASavedTableSavesAgainToTheSameBytes) {
    struct Case {
        std::string Bytes;
        bool KeptAsRead;
    };
    for (const Case& c : std::vector<Case>{
             {"a\n\nb\n\n", true},
             {"\n\n\nx\n", true},
             {"\"\"\n\"say \"\"hi\"\"\"\nplain\n", true},
             {"\n\n\nf\"\n\nf\"h\na;b1,\n\"a\n", true},
             {"\"a\",\"\"\n\"1,5\",\"\"\"\"\nx,y\n", true},
             // Saved in Vorn's careful form, which quotes a cell for another delimiter alone.
             {std::string("\n\0\xf3\n\0\xf3\xff\x0b;=!\n\"3;4\x0b;=!\n\"\"", 23), false},
             {std::string("\n\0\xf3\xff\x0b;=!\n\"3;4\"", 14), false},
         }) {
        RecordTable first = WindowTable();
        ReadTableText(first, c.Bytes);
        const std::string saved = TableFileText(first);
        if (c.KeptAsRead) {
            EXPECT_EQ(saved, c.Bytes);
        }
        RecordTable again = WindowTable();
        ReadTableText(again, saved);
        EXPECT_EQ(TableFileText(again), saved) << c.Bytes;
    }
}

TEST(TableFormTest, AnEmptyFileStaysEmpty) {
    for (const std::string bytes : {"", "\xEF\xBB\xBF"}) {
        RecordTable table = WindowTable();
        ReadTableText(table, bytes);
        EXPECT_EQ(TableFileText(table), bytes);
    }
}

TEST(TableFormTest, CellsFilledBeyondTheFileGrowItInItsForm) {
    RecordTable table = WindowTable();
    ReadTableText(table, "a;b\n1;\n");
    table.SetCell(2, 3, "x");
    EXPECT_EQ(TableFileText(table), "a;b;\n1;;\n;;\n;;x\n");
}

// A cell the file's form cannot hold as it is (a semicolon in a file of one field, or an edit that
// gives one) would split on the next Open: such a table is written in Vorn's own form instead, and
// reads back to the same cells.
TEST(TableFormTest, CellsTheFormCannotHoldAreNeverLostOnSave) {
    for (const std::string bytes : {"a;b;c\n1;2\n\"3;4\";5\n", "name\nplain\n"}) {
        SCOPED_TRACE(bytes);
        RecordTable table = WindowTable();
        ReadTableText(table, bytes);
        if (table.Cell(0, 1) == "plain") table.SetCell(0, 1, "x;y;z");
        const std::string saved = TableFileText(table);
        RecordTable back = WindowTable();
        ReadTableText(back, saved);
        ASSERT_EQ(back.WrittenColCount(), table.WrittenColCount());
        ASSERT_EQ(back.WrittenRowCount(), table.WrittenRowCount());
        for (int row = 0; row < table.WrittenRowCount(); ++row)
            for (int col = 0; col < table.WrittenColCount(); ++col) EXPECT_EQ(back.Cell(col, row), table.Cell(col, row));
        EXPECT_EQ(TableFileText(back), saved);
    }
}

// Records laid out otherwise than the file's form writes them, as hand edits and other producers
// leave them, each among regular records.
std::vector<std::string> IrregularFiles() {
    std::string late = "id,name\r\n";  // the form is told by the first records; these come after
    for (int record = 1; record <= 30; ++record) late += std::to_string(record) + ",n" + std::to_string(record) + "\r\n";
    return {
        "a,b\r\n\"x\",y\r\n1,2\r\n",              // a quote the cell does not need
        "a,b\r\n\"a\"b,c\r\n1,2\r\n",             // a quoted field that goes on after its closing quote
        "a,b\r\n\"one\ntwo\",3\r\n1,2\r\n",      // an LF inside quotes in a CR LF file (Python's csv)
        "a,b,c\r\n1,2\r\n4,5,6\r\n",              // a record short of fields
        "\"a\",\"b\"\n\"1\",\"2\"\n3,4\n",         // quote-all but one record
        "\"name\",\"n\"\r\n\"tea\",3\r\n\"cake\",12\r\n",  // texts quoted, numbers not
        "a;b\n\"\";x\n;y\n",                        // an empty field both ways
        "a,b\r\n,\r\n\r\n1,2\r\n",                  // an empty line among records
        late + "31,\"n31\"\r\n32,\"x\"\"y\"\r\n33,n33\r\n",
    };
}

TEST(TableFormTest, IrregularRecordsKeepTheirBytes) {
    for (const std::string& bytes : IrregularFiles()) {
        SCOPED_TRACE(bytes);
        RecordTable table = WindowTable();
        ReadTableText(table, bytes);
        EXPECT_EQ(TableFileText(table), bytes);
        // Moved rows take their bytes with them, and moves taken back give the file back.
        std::vector<int> reversed;
        for (int record = table.RecordCount(); record >= 1; --record) reversed.push_back(record);
        table.ReorderRecords(reversed);
        RecordTable copy = table;  // a copy keeps them too
        copy.ReorderRecords(reversed);
        copy.InsertRowAt(1);
        copy.InsertRowAt(3);
        copy.RemoveRowAt(3);
        copy.RemoveRowAt(1);
        copy.MoveColumn(0, 1);
        copy.MoveColumn(1, 0);
        EXPECT_EQ(TableFileText(copy), bytes);
    }
}

TEST(TableFormTest, AMovedIrregularRecordKeepsItsBytesInItsNewPlace) {
    RecordTable table = WindowTable();
    ReadTableText(table, "k,v\r\nb,\"one\ntwo\"\r\na,\"x\"\r\nd,4\r\nc,3\r\n");
    table.SortByColumn(1);
    table.SortByColumn(0);
    EXPECT_EQ(TableFileText(table), "k,v\r\na,\"x\"\r\nb,\"one\ntwo\"\r\nc,3\r\nd,4\r\n");
    table.InsertRowAt(1);
    table.SetCell(0, 1, "new");
    table.RemoveRowAt(3);
    EXPECT_EQ(TableFileText(table), "k,v\r\nnew,\"\"\r\na,\"x\"\r\nc,3\r\nd,4\r\n");
    table.MoveColumn(0, 1);
    EXPECT_EQ(TableFileText(table), "v,k\r\n\"\",new\r\nx,a\r\n3,c\r\n4,d\r\n");
    table.MoveColumn(1, 0);
    EXPECT_EQ(TableFileText(table), "k,v\r\nnew,\"\"\r\na,\"x\"\r\nc,3\r\nd,4\r\n");
}

TEST(TableFormTest, AnEditedIrregularRecordIsWrittenInTheFilesFormUntilItIsSetBack) {
    RecordTable table = WindowTable();
    ReadTableText(table, "a,b\r\n\"x\",y\r\n\"p\",q\r\n\"one\ntwo\",3\r\n");
    table.SetCell(1, 1, "z");
    table.SetCell(1, 3, "4");
    EXPECT_EQ(TableFileText(table), "a,b\r\nx,z\r\n\"p\",q\r\n\"one\r\ntwo\",4\r\n");
    // Texts set back as they were read (an undo) give the record its bytes back.
    table.SetCell(1, 1, "y");
    table.SetCell(1, 3, "3");
    EXPECT_EQ(TableFileText(table), "a,b\r\n\"x\",y\r\n\"p\",q\r\n\"one\ntwo\",3\r\n");
}

// A cell filled beyond the file's extent grows the records the form lays out; a record short of
// fields still reads as its row and keeps its bytes.
TEST(TableFormTest, AShortRecordStaysAsReadWhenTheTableGrows) {
    RecordTable table = WindowTable();
    ReadTableText(table, "a,b,c\r\n1,2\r\n4,5,6\r\n");
    table.AppendColumn();
    table.SetCell(3, 0, "d");
    EXPECT_EQ(TableFileText(table), "a,b,c,d\r\n1,2\r\n4,5,6,\"\"\r\n");
}

// A first cell whose bytes begin as a byte-order mark does, quoted in the file so the mark is the
// cell's: it stays the cell's through every save, in the file's form and in Vorn's own.
TEST(TableFormTest, AFirstCellThatBeginsAsAByteOrderMarkKeepsIt) {
    for (const std::string bytes : {"\"\xEF\xBB\xBFid\",b\n1,2\n", "\"\xEF\xBB\xBFid\";b\n1;2\n3;4\n"}) {
        SCOPED_TRACE(bytes);
        RecordTable table = WindowTable();
        ReadTableText(table, bytes);
        ASSERT_EQ(table.Cell(0, 0), "\xEF\xBB\xBFid");
        EXPECT_EQ(TableFileText(table), bytes);
        table.SetCell(0, 0, std::string(table.Cell(0, 0)) + "s");  // laid out anew
        table.SetCell(1, 1, "a;b,c");                                 // which only Vorn's form holds
        RecordTable back = WindowTable();
        ReadTableText(back, TableFileText(table));
        EXPECT_EQ(back.Cell(0, 0), "\xEF\xBB\xBFids");
        EXPECT_EQ(back.Cell(1, 1), "a;b,c");
    }
}

TEST(TableFormTest, ANewTableIsWrittenInVornsOwnForm) {
    RecordTable table = TableOf({{"a", "b"}, {"", "1;2"}});
    EXPECT_EQ(TableFileText(table), "a,b\r\n\"\",1;2\r\n");
}

}  // namespace
}  // namespace vorn
