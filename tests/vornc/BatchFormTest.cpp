// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --table writes a table in the form of the file it read, in every way a batch runs: one
// worker or several, from a file, streamed, and a piece of a larger table. The tables are laid out
// from known cells as their producers write them, with a numeric Id in front for the program to
// tell its records by.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableLayouts.h"

namespace vorn {
namespace {

struct BatchMode {
    const char* Name;
    std::string Options;  // before the program; IN and OUT stand for the files
    bool Piece = false;   // the output lacks the header line
};

const std::vector<BatchMode>& BatchModes() {
    static const std::vector<BatchMode> modes = {
        {"one worker to stdout", "--table IN >OUT"},
        {"one worker to a file", "--table IN --output OUT"},
        {"three workers to stdout", "--jobs 3 --table IN >OUT"},
        {"three workers to a file", "--jobs 3 --table IN --output OUT"},
        {"streamed", "--table - --output - <IN >OUT"},
        {"streamed, three workers", "--jobs 3 --table - --output - <IN >OUT"},
        {"from a file, streamed", "--jobs 2 --table IN --output - >OUT"},
        {"a later piece", "--part 2 --table - --output - <IN >OUT", true},
        {"a later piece, two workers", "--jobs 2 --part 2 --table - --output - <IN >OUT", true},
    };
    return modes;
}

// The cells with an Id column in front: 1, 2, ... for the records.
Grid WithIds(const Grid& Cells) {
    Grid rows = Cells;
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row].insert(rows[row].begin(), row == 0 ? std::string("Id") : std::to_string(row));
    return rows;
}

// The bytes after the header line, as a later piece writes them.
std::string WithoutHeader(const Grid& Cells, const Layout& How) {
    Layout noMark = How;
    noMark.ByteOrderMark = false;
    const std::string header = LayOut(Grid{Cells[0]}, noMark);
    const std::string whole = LayOut(Cells, noMark);
    if (Cells.size() < 2) return std::string();
    // A header laid out alone ends without the line end the whole table has after it.
    return whole.substr(header.size() + (How.FinalLineEnd ? 0 : How.LineEnd.size()));
}

class BatchFormTest : public ::testing::TestWithParam<FormCase> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vornc_form_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Put("empty.kcp", "");
        // Record 2 gets the Id 7.
        Put("set2.kcp", "i get Id\r\nif i = 2 then change\r\ngoto done\r\nlabel change\r\nn := 7\r\nn set Id\r\n"
                        "label done\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Put(const std::string& Name, const std::string& Bytes) const {
        std::ofstream(dir_ / Name, std::ios::binary) << Bytes;
    }
    std::string Get(const std::string& Name) const {
        std::ifstream in(dir_ / Name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Runs vornc in MODE over IN with PROGRAM; gives its exit code.
    int Run(const BatchMode& Mode, const std::string& Program) const {
        std::string options = Mode.Options;
        for (const auto& [word, file] : {std::pair<std::string, std::string>{"IN", "in.csv"}, {"OUT", "out.csv"}})
            options.replace(options.find(word), word.size(), (dir_ / file).string());
        std::filesystem::remove(dir_ / "out.csv");
        const std::string command = std::string(VORNC_PATH) + " " + options + " " + (dir_ / Program).string() +
                                    " 2>" + (dir_ / "err.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path dir_;
};

TEST_P(BatchFormTest, AnEmptyProgramGivesBackTheSameBytes) {
    const FormCase& c = GetParam();
    const Grid cells = WithIds(c.Cells);
    const std::string bytes = LayOut(cells, c.How);
    Put("in.csv", bytes);
    for (const BatchMode& mode : BatchModes()) {
        EXPECT_EQ(Run(mode, "empty.kcp"), 0) << mode.Name << ": " << Get("err.txt");
        EXPECT_EQ(Get("out.csv"), mode.Piece ? WithoutHeader(cells, c.How) : bytes) << mode.Name;
    }
}

TEST_P(BatchFormTest, ASetOfOneRecordChangesOnlyItsBytes) {
    const FormCase& c = GetParam();
    const Grid cells = WithIds(c.Cells);
    Put("in.csv", LayOut(cells, c.How));
    Grid changed = cells;
    if (changed.size() > 2) changed[2][0] = "7";
    for (const BatchMode& mode : BatchModes()) {
        EXPECT_EQ(Run(mode, "set2.kcp"), 0) << mode.Name << ": " << Get("err.txt");
        EXPECT_EQ(Get("out.csv"), mode.Piece ? WithoutHeader(changed, c.How) : LayOut(changed, c.How)) << mode.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BatchFormTest, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& Info) {
                             std::string name;
                             for (const char* at = Info.param.How.Name; *at; ++at)
                                 if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
                             return name;
                         });

// A file of nothing, and one of a byte-order mark alone, stay as they are.
TEST_F(BatchFormTest, AnEmptyFileStaysEmpty) {
    for (const std::string bytes : {"", "\xEF\xBB\xBF"}) {
        Put("in.csv", bytes);
        for (const BatchMode& mode : BatchModes()) {
            if (mode.Piece) continue;
            EXPECT_EQ(Run(mode, "empty.kcp"), 0) << mode.Name;
            EXPECT_EQ(Get("out.csv"), bytes) << mode.Name;
        }
    }
}

// A change among the first records that would lead the delimiter's detection to another delimiter
// (here the comma, once the empty cells hold 7) sends the table Vorn's own way, which reads back to
// the batch's cells.
TEST_F(BatchFormTest, ASetThatWouldTurnTheDelimiterIsWrittenVornsWay) {
    Put("in.csv", "a;b;c\n,;,1yy;;\n11;|,,;\n");
    Put("set7.kcp", "n := 7\r\nn set c\r\n");
    for (const BatchMode& mode : BatchModes()) {
        if (mode.Piece) continue;
        EXPECT_EQ(Run(mode, "set7.kcp"), 0) << mode.Name << ": " << Get("err.txt");
        EXPECT_EQ(Get("out.csv"), "a,b,c\r\n\",\",\",1yy\",7,\"\"\r\n11,\"|,,\",7\r\n") << mode.Name;
    }
}

// A Ctrl+Z ends the table's text; the bytes from it on are no part of the table, and a batch hands
// them on after it as they came, so that none is lost where the output replaces its input.
TEST_F(BatchFormTest, TheBytesFromACtrlZOnFollowTheTable) {
    const std::string table = "Id,Name\r\n1,tea\r\n2,cake\r\n";
    const std::string after = std::string(1, '\x1a') + "not read: \"open,\r\n;|\r\n";
    Put("in.csv", table + after);
    for (const BatchMode& mode : BatchModes()) {
        EXPECT_EQ(Run(mode, "set2.kcp"), 0) << mode.Name << ": " << Get("err.txt");
        const std::string written = "Id,Name\r\n1,tea\r\n7,cake\r\n" + after;
        EXPECT_EQ(Get("out.csv"), mode.Piece ? written.substr(std::string("Id,Name\r\n").size()) : written)
            << mode.Name;
    }
}

}  // namespace
}  // namespace vorn
