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
// are quoted in every form. What the first save writes is read back in the same form, so a second
// Open and Save changes no byte.
TEST(TableFormTest, ASavedTableSavesAgainToTheSameBytes) {
    struct Case {
        std::string Bytes;
        bool KeptAsRead;
    };
    for (const Case& c : std::vector<Case>{
             {"a\n\nb\n\n", true},
             {"\n\n\nx\n", true},
             {"\"\"\n\"say \"\"hi\"\"\"\nplain\n", false},
             {"\n\n\nf\"\n\nf\"h\na;b1,\n\"a\n", false},
             {"\"a\",\"\"\n\"1,5\",\"\"\"\"\nx,y\n", false},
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

TEST(TableFormTest, ANewTableIsWrittenInVornsOwnForm) {
    RecordTable table = TableOf({{"a", "b"}, {"", "1;2"}});
    EXPECT_EQ(TableFileText(table), "a,b\r\n\"\",1;2\r\n");
}

}  // namespace
}  // namespace vorn
