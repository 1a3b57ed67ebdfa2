// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "TableGrid.h"
#include "documents/TableDelimiter.h"

namespace vorn {
namespace {

// Reads Bytes into the smallest table, as the console runner does.
Grid ReadFresh(std::string_view Bytes) {
    // One column and two rows is the least this helper starts from, and reading never shrinks a
    // table. A text of one line therefore comes back with a second, empty row, and the expected
    // grids below carry that row.
    RecordTable table(1, 2);
    ReadTableText(table, Bytes);
    return Texts(table);
}

std::string ReadBytes(const std::filesystem::path& Path) {
    // Binary mode keeps CR LF pairs as they are on disk, which matters because the tests compare
    // line ends byte by byte.
    std::ifstream in(Path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each case is checked in both directions and by a second route: the cells must give the bytes,
// the bytes must read back into the cells, and rows put together with AppendTableCell must match
// what TableFileText produces.
TEST(TableFileTest, WriterQuotesOnlyWhatTheReaderNeedsQuoted) {
    struct Case {
        const char* rule;
        Grid cells;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty cells are two quotes", {{"", ""}, {"", ""}}, "\"\",\"\"\r\n\"\",\"\"\r\n"},
        {"plain texts as they stand", {{"a b", "x;y|z#"}, {"say \"hi\"", "q\"\"q"}}, "a b,x;y|z#\r\nsay \"hi\",q\"\"q\r\n"},
        {"a comma quotes the whole cell", {{"a,b"}, {"1,5"}}, "\"a,b\"\r\n\"1,5\"\r\n"},
        {"inside quotes a quote is doubled", {{"a\"b,c"}, {"x"}}, "\"a\"\"b,c\"\r\nx\r\n"},
        {"a leading quote is quoted", {{"\"q", "x"}, {"y", "z"}}, "\"\"\"q\",x\r\ny,z\r\n"},
        {"a trailing quote only in the last column", {{"q\"", "q\""}, {"y", "z"}}, "q\",\"q\"\"\"\r\ny,z\r\n"},
        {"line breaks are quoted and kept", {{"l1\r\nl2", "x\r\n"}, {"y", "z"}}, "\"l1\r\nl2\",\"x\r\n\"\r\ny,z\r\n"},
        // The comma is not found in the plain form (the semicolons agree and outnumber it), so every
        // cell holding another delimiter is quoted.
        {"other delimiters are quoted when they would decide", {{"a;b;c", "d"}, {"e;f;g", "h"}},
         "\"a;b;c\",d\r\n\"e;f;g\",h\r\n"},
        {"in a single column too", {{"a;b"}, {"c;d"}}, "\"a;b\"\r\n\"c;d\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(TableFileText(TableOf(c.cells)), c.bytes);
        EXPECT_EQ(ReadFresh(c.bytes), c.cells);
        // A writer that lays the rows out one by one, deciding the form from its plain bytes, gives
        // the same bytes.
        const int cols = static_cast<int>(c.cells[0].size());
        // The last-column flag changes the result for the same text: in the trailing quote case
        // the cell q" is written as it stands in column 0, but as "q""" in column 1. The careful
        // flag is the same for the whole table, so a table is laid out in one form or the other,
        // never in a mixture.
        auto layOut = [&](bool careful) {
            std::string bytes;
            for (const auto& row : c.cells) {
                for (int col = 0; col < cols; ++col) {
                    if (col > 0) bytes.push_back(',');
                    AppendTableCell(bytes, row[col], col == cols - 1, careful);
                }
                bytes.append("\r\n");
            }
            return bytes;
        };
        // The choice of form needs the plain bytes first, because it depends on which delimiter a
        // reader would find in them. For the cells a;b;c and d over e;f;g and h, the plain lines
        // have three fields by semicolon but two by comma, so the careful form is needed.
        const std::string plain = layOut(false);
        const bool careful = WritesCarefully([&plain] {
            // The outer lambda makes a new source at each call, with its own given flag, so a
            // source opened again starts from the beginning. A source hands out the whole text
            // once and then an empty view, which marks the end. The views point into plain, which
            // has to outlive the call.
            return [&plain, given = false]() mutable -> std::string_view {
                if (given) return {};
                given = true;
                return plain;
            };
        }, cols);
        EXPECT_EQ(layOut(careful), c.bytes);
    }
    // A default table has three columns and five rows of empty cells, and an empty cell is written
    // as two quotes, so even an untouched table gives five full lines.
    std::string startTable;
    for (int row = 0; row < 5; ++row) startTable += "\"\",\"\",\"\"\r\n";
    EXPECT_EQ(TableFileText(RecordTable()), startTable);
}

// Positions count from 1, so 0 is free to mean that there is no lone character.
TEST(TableFileTest, LoneCharactersSkipNeighboursOfTheirOwnKind) {
    struct Case {
        const char* text;
        std::size_t first;
        std::size_t count;
    };
    // A separator beside another one is skipped, except that one at the very end of the text
    // counts whatever precedes it: "a,," gives position 3. One at the start with other text after
    // it does not count, so ",a" gives 0. Quotes have no meaning here: in "\"a,b\",c" the comma
    // inside the quotes is the first one found, at position 3, and both are counted.
    const Case cases[] = {
        {"", 0, 0},       {",", 1, 1},      {",a", 0, 0},      {"a,", 2, 1},      {"a,b,c", 2, 2},
        {"a,,b", 0, 0},   {"a,,", 3, 1},    {"a,b,,c", 2, 1},  {"\"a,b\",c", 3, 2}, {",,,", 3, 1},
        {"a,b,", 2, 2},   {"x,,y,z", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindLoneChar(',', c.text), c.first);
        EXPECT_EQ(CountLoneChars(',', c.text), c.count);
    }
}

// Runs of two and of four quotes both shrink to a single quote, so this is not the same as
// undoubling, which would leave two of the four.
TEST(TableFileTest, QuoteRunsCollapseToOne) {
    EXPECT_EQ(CollapseQuoteRuns(""), "");
    EXPECT_EQ(CollapseQuoteRuns("a\"\"b\"\"\"\"c\"d"), "a\"b\"c\"d");
    EXPECT_EQ(CollapseQuoteRuns("\"\""), "\"");
}

TEST(TableFileTest, DelimiterIsTheCandidateThatSplitsTheFirstRecordsAlike) {
    struct Case {
        const char* rule;
        std::string text;
        // NUL stands for no delimiter found, in which case a line is read as one cell.
        char delimiter;
    };
    // Agreement with the first record is weighed before the number of fields. In the case of the
    // most agreeing, semicolons give 3, 2, 2, 3 and 2 fields, so two records of five are alike,
    // while commas give 2 in all five, and the comma wins. With equal agreement more fields win,
    // and then the earlier candidate. A comma is accepted from a single record, but the other
    // candidates need two alike: "a,b,c" alone gives a comma, "a;b" alone gives none.
    const Case cases[] = {
        {"comma", "a,b\r\n1,2\r\n", ','},
        {"semicolon", "a;b\r\n1;2", ';'},
        {"hash", "a#b\r\n1#2\r\n", '#'},
        {"tab", "a\tb\r1\t2", '\t'},
        {"bar", "a|b|c\n1|2|3\n", '|'},
        {"a tie keeps the earlier candidate", "a,b;c\r\n1,2;3", ','},
        {"a later candidate wins with more", "a,b;c;d\r\n1,2;3;4", ';'},
        {"a quoted comma in one line only", "a,b\r\n\"x,y\",2\r\n", ','},
        {"ragged rows", "a,b,c\r\n1,2\r\n3,4,5\r\n6\r\n7,8,9\r\n", ','},
        {"a row of empty fields", "a,b,c\r\n,,\r\n1,2,3\r\n", ','},
        {"doubled delimiters are empty fields", "a,,b\r\n1,,2", ','},
        {"a quoted line break", "a,b\r\n\"x\r\ny\",z\r\n", ','},
        {"a single line with commas", "a,b,c", ','},
        {"the most agreeing wins over the most fields", "a;b;c,d\r\n1;2,3\r\n4;5,6\r\n7;8;9,0\r\n1;2,3\r\n", ','},
        {"semicolons around quoted commas", "\"a,b\";c\r\n\"d,e\";f\r\n", ';'},
        {"semicolons under a quoted header", "\"x,y\";b\n1;2\n", ';'},
        {"the records that agree decide", "a;b;c\r\n1;2\r\n3;4;5\r\n", ';'},
        {"another candidate needs two records alike", "a;b;c\r\n1\r\n2\r\n", '\0'},
        {"an empty cell in a semicolon table", "a;b;c\r\n1;;3\r\n", ';'},
        {"an empty first cell", "a;b;c\r\n;2;3\r\n;5;6\r\n", ';'},
        {"a quoted semicolon in the header", "\"x;y\";2\r\n3;4\r\n", ';'},
        {"a quoted semicolon in a record", "a;b\r\n\"x;y\";2\r\n", ';'},
        {"quoted commas in a semicolon table", "a;b\r\n\"1,5\";\"2,5\"\r\n\"3,5\";4\r\n", ';'},
        {"tabs with empty cells", "a\tb\tc\r\n\t\t\r\n1\t\t3\r\n", '\t'},
        {"a header alone with commas", "a,b,c\r\n", ','},
        {"a single line of semicolons is one cell", "a;b", '\0'},
        {"quoted semicolons are text", "\"a;b\"\r\n\"c;d\"\r\n", '\0'},
        {"only text before Ctrl+Z counts", "a;b\r\n1\x1a;2", '\0'},
        {"empty text", "", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(DetectDelimiter(c.text), c.delimiter);
    }
}

// A piece of a larger table (its header line, then records from further on) decides on its own: as
// a whole table would, and where that finds no delimiter, by the header line the pieces share.
TEST(TableFileTest, PieceOfATableFindsTheDelimiterOfItsHeaderLine) {
    struct Case {
        const char* rule;
        std::string text;
        char whole;  // what the same bytes give as a whole table
        char piece;
    };
    // The two cases about half the records mark the threshold, with the header counted as a
    // record: "a;b" and "1;2" are two of four records alike, which is enough, but two of five are
    // not. A quoted header such as "a;b" is one field, so records of two fields below it do not
    // agree with it and no delimiter is found.
    const Case cases[] = {
        {"a first record of an empty first field", "id;a;b\r\n;1;2\r\nr2;3;4\r\nr3;5;6\r\n", ';', ';'},
        {"a first record of two delimiters side by side", "id;a;b\r\nr1;;2\r\nr2;3;4\r\n", ';', ';'},
        {"a first record with a quoted line break", "id;a;b\r\nr1;\"x\r\ny\";2\r\nr2;3;4\r\n", ';', ';'},
        {"tabs", "id\ta\r\n\t1\r\n\t2\r\nr3\t3\r\nr4\t4\r\n", '\t', '\t'},
        {"the whole table's rule where it finds one", "a;b\r\n1;2\r\n", ';', ';'},
        {"a comma table as before", "a,b\r\n,1\r\n2,3\r\n", ',', ','},
        {"empty first fields are fields", "id;a;b\r\n;1;2\r\n;3;4\r\n;5;6\r\n", ';', ';'},
        {"a quoted header is one field", "\"a;b\"\r\n;1\r\nr2;2\r\n", '\0', '\0'},
        {"a header and half the records", "a;b\r\n1;2\r\n3\r\n4\r\n", ';', ';'},
        {"a header and fewer than half", "a;b\r\n1;2\r\n3\r\n4\r\n5\r\n", '\0', '\0'},
        {"a single column", "\"a;b\"\r\n\";1\"\r\nr2\r\n", '\0', '\0'},
        {"a header line alone", "a;b\r\n", '\0', '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The detection is given a way to open the text, not an open source, so the call for the
        // whole table and the call for the piece each begin at the first byte.
        const auto open = [&c] { return WholeTextSource(c.text); };
        EXPECT_EQ(DetectTableDelimiter(open), c.whole);
        EXPECT_EQ(DetectTableDelimiter(open, TableExtent::Piece), c.piece);
    }
}

// The same cases serve the test that reads the bytes whole and the one that reads them in pieces,
// so a rule added here is checked both ways.
struct ReaderCase {
    const char* rule;
    std::string bytes;
    Grid cells;
};

std::vector<ReaderCase> ReaderRuleCases() {
    // Two cases need tracing. In the quote never closed, the scan from "x takes each later "" as a
    // doubled quote and meets the end still open, so the quote becomes plain text and the line
    // splits at its comma into "x and y; on the next line ""2"" is then an empty quoted text
    // followed by 2"". In "x"y"z the closing quote after x ends the quoting for that field, so the
    // later quote stays as a character.
    return {
        {"one line is one row", "a,b,c\r\n", {{"a", "b", "c"}, {"", "", ""}}},
        {"LF alone ends a line", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CR alone ends a line", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"a blank last line is a row", "a,b\r\n1,2\r\n\r\n", {{"a", "b"}, {"1", "2"}, {"", ""}}},
        {"no line end at the end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"quotes around a field with commas", "\"a,b\",c\r\n1,2,3\r\n", {{"a,b", "c", ""}, {"1", "2", "3"}}},
        {"two quotes are an empty field", "\"\",x\r\ny,\"\"\r\n", {{"", "x"}, {"y", ""}}},
        {"semicolons", "a;b\r\n1;2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a doubled quote is one", "a,b\r\n\"he said \"\"hi\"\"\",x\r\n", {{"a", "b"}, {"he said \"hi\"", "x"}}},
        {"a quote inside an unquoted field is text", "a,b\r\nx\"y,z\"\r\n", {{"a", "b"}, {"x\"y", "z\""}}},
        {"a quoted line break is one CR LF", "a,b\r\n\"1\n2\r3\r\n4\",x\r\n",
         {{"a", "b"}, {"1\r\n2\r\n3\r\n4", "x"}}},
        {"a trailing delimiter ends in an empty field", "a,\r\nb,\r\n", {{"a", ""}, {"b", ""}}},
        {"text after a closing quote joins the field", "a,b\r\n\"x\"y\"z,w\r\n", {{"a", "b"}, {"xy\"z", "w"}}},
        {"a quote never closed is text", "a,b\r\n\"x,y\r\n1,\"\"2\"\"\r\n", {{"a", "b"}, {"\"x", "y"}, {"1", "2\"\""}}},
        {"Ctrl+Z ends the text, inside quotes too", "a,b\r\n\"1\x1a\",2\r\n", {{"a", "b"}, {"\"1", ""}}},
        {"without a delimiter a NUL is text", std::string("a\0b", 3), {{std::string("a\0b", 3)}, {""}}},
        {"an empty line sets no cell", "\r\n", {{""}, {""}}},
        {"a byte-order mark stays in the first cell", "\xef\xbb\xbf" "a,b\r\n1,2\r\n", {{"\xef\xbb\xbf" "a", "b"}, {"1", "2"}}},
    };
}

// Reads Bytes into Table handed in pieces of PieceSize bytes, as a file is read: every line that
// runs over pieces is then held by the line reader and written over by its own cells.
int ReadInPieces(RecordTable& Table, std::string_view Bytes, std::size_t PieceSize) {
    // The reader gets a function that opens the bytes, since it needs them once to find the
    // delimiter and again to fill the cells. Each opened source has its own position, starting at
    // 0.
    return ReadTablePieces(Table, [&] {
        return [Bytes, PieceSize, at = std::size_t(0)]() mutable {
            // The position runs past the end, and substr throws for a start beyond the size, hence
            // the limit. Five bytes in pieces of two are taken at 0, 2 and 4; the next position,
            // 6, is cut back to 5 and gives the empty piece that ends the text.
            std::string_view piece = Bytes.substr(std::min(at, Bytes.size()), PieceSize);
            at += PieceSize;
            return piece;
        };
    });
}

TEST(TableFileTest, ReaderSplitsLinesAndFieldsByItsRules) {
    for (const ReaderCase& c : ReaderRuleCases()) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(ReadFresh(c.bytes), c.cells);
    }
}

// Pieces of one byte part each CR from its LF and each doubled quote in the middle, so the reader
// must carry its state from one piece to the next. The larger sizes move those cuts to other
// places.
TEST(TableFileTest, ReaderRulesHoldWhenTheBytesComeInPieces) {
    for (const ReaderCase& c : ReaderRuleCases())
        for (std::size_t pieceSize : {1, 2, 3, 7}) {
            SCOPED_TRACE(std::string(c.rule) + ", pieces of " + std::to_string(pieceSize));
            RecordTable table(1, 2);
            ReadInPieces(table, c.bytes, pieceSize);
            EXPECT_EQ(Texts(table), c.cells);
        }
}

// Random texts of the bytes that matter to the reader, read whole and in pieces, into a fresh table and
// over one whose cells are set already: the cells must be the same, whichever way each line was
// held (quoted texts running on over later fields included).
TEST(TableFileTest, ReadingInPiecesGivesTheCellsOfReadingWhole) {
    // The fixed seed gives the same texts on each run, so a failing step can be repeated.
    std::mt19937 random(2024);
    // Commas and quotes stand three times each among the eleven bytes, so that short texts often
    // contain quoted fields, doubled quotes and quotes left open.
    const std::string alphabet = "ab,,,\"\"\"\r\n;";
    // The old texts name their column. A cell that one way of reading clears and the other leaves
    // alone shows up as a difference, which a fresh table, empty from the start, could not reveal.
    auto prefilled = [] {
        RecordTable table(4, 4);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) table.SetCell(col, row, "old" + std::to_string(col));
        return table;
    };
    for (int step = 0; step < 3000; ++step) {
        std::string text;
        const std::size_t length = random() % 120;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const std::size_t pieceSize = 1 + random() % 9;
        SCOPED_TRACE(::testing::PrintToString(text) + ", pieces of " + std::to_string(pieceSize));
        RecordTable whole(1, 2), pieces(1, 2);
        // The number of lines read is compared as well as the cells, since an empty line sets no
        // cell and would otherwise go unnoticed.
        ASSERT_EQ(ReadInPieces(pieces, text, pieceSize), ReadTableText(whole, text));
        ASSERT_EQ(Texts(pieces), Texts(whole));
        RecordTable wholeOver = prefilled(), piecesOver = prefilled();
        ReadTableText(wholeOver, text);
        ReadInPieces(piecesOver, text, pieceSize);
        ASSERT_EQ(Texts(piecesOver), Texts(wholeOver));
    }
}

TEST(TableFileTest, ReaderOnlyGrowsTheTable) {
    RecordTable table(3, 5);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) table.SetCell(col, row, "old");
    // Only fields present in the text are written. Its three lines of two fields leave column 2
    // and rows 3 and 4 with their old texts, while the line with just a comma does clear two
    // cells, because it holds two empty fields.
    ReadTableText(table, "a,b\r\n1,2\r\n,\r\n");
    EXPECT_EQ(Texts(table), (Grid{{"a", "b", "old"},
                                  {"1", "2", "old"},
                                  {"", "", "old"},  // both empty fields around the comma are set
                                  {"old", "old", "old"},
                                  {"old", "old", "old"}}));
    EXPECT_EQ(table.ColCount(), 3);
    EXPECT_EQ(table.RowCount(), 5);

    // The same table is used for the reads that follow, so each one starts from the size and cells
    // the previous one left. The empty text counts as no line and a lone line end as one, yet
    // neither changes a cell.
    RecordTable fresh;
    EXPECT_EQ(ReadTableText(fresh, ""), 0);
    EXPECT_EQ(Texts(fresh), Texts(RecordTable()));
    EXPECT_EQ(ReadTableText(fresh, "\r\n"), 1);
    EXPECT_EQ(Texts(fresh), Texts(RecordTable()));
    EXPECT_EQ(ReadTableText(fresh, "a,b\r\n1,2\r\n3,4\r\n"), 3);
    EXPECT_EQ(fresh.ColCount(), 3);  // a file of 2 columns and 3 lines into the start table
    EXPECT_EQ(fresh.RowCount(), 5);
    // Four fields and six lines exceed the start size of three columns and five rows, so the table
    // grows both ways, and the added column gets a width of 64.
    ReadTableText(fresh, "a,b,c,d\r\n1,2,3,4\r\n5\r\n6\r\n7\r\n8\r\n");
    EXPECT_EQ(fresh.ColCount(), 4);
    EXPECT_EQ(fresh.RowCount(), 6);
    EXPECT_EQ(fresh.ColWidth(3), 64);
}

// Reading back alone would not show that the bytes are stable, so the cells read are also written
// a second time and must give the same file.
TEST(TableFileTest, TablesWithinTheRulesReadBackUnchanged) {
    // The second line holds as many lone commas as the first, so the comma is detected.
    const Grid cells{{"name", "price", "note"},
                     {"", "x;y|z#\t", "a\"b"},
                     {"say \"hi\"", "1,5", ""},
                     {"semi;colon", "two, commas, here", "last"}};
    std::string bytes = TableFileText(TableOf(cells));
    EXPECT_EQ(ReadFresh(bytes), cells);
    EXPECT_EQ(TableFileText(TableOf(ReadFresh(bytes))), bytes);

    // A single column reads back when no delimiter is found.
    const Grid single{{"a"}, {"b c"}, {"d;e"}};
    EXPECT_EQ(ReadFresh(TableFileText(TableOf(single))), single);
}

// The files a user opens from a spreadsheet, Python or a Linux tool, and the cases that stay as they
// were: each reads into the cells the user expects, and saving writes a file that reads back into the
// same cells.
TEST(TableFileTest, CommonFilesReadAsMeantAndSaveWithoutDamage) {
    // The grids are five rows of three columns even for shorter files, because the start table has
    // that size and keeps it.
    struct Case {
        const char* file;
        std::string bytes;
        Grid cells;  // read into the start table
    };
    const Case cases[] = {
        {"lines ended by LF alone", "a,b\n1,2\n3,4\n", {{"a", "b", ""}, {"1", "2", ""}, {"3", "4", ""}, {"", "", ""}, {"", "", ""}}},
        {"a quoted comma in one of the first two lines", "a,b\r\n\"x,y\",2\r\n",
         {{"a", "b", ""}, {"x,y", "2", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"ragged rows", "a,b,c\r\n1,2\r\n3\r\n4,5,6\r\n", {{"a", "b", "c"}, {"1", "2", ""}, {"3", "", ""}, {"4", "5", "6"}, {"", "", ""}}},
        {"a row of empty fields", "a,b,c\r\n,,\r\n", {{"a", "b", "c"}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"doubled quotes", "\"he said \"\"hi\"\"\",x\r\na,b\r\n",
         {{"he said \"hi\"", "x", ""}, {"a", "b", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"a quoted line break", "a,b\r\n\"two\nlines\",x\r\n",
         {{"a", "b", ""}, {"two\r\nlines", "x", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"the empty file", "", {{"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"a;b over 1;2", "a;b\r\n1;2\r\n", {{"a", "b", ""}, {"1", "2", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}},
        {"two fields into three columns", "a,b\r\n1,2\r\n3,4\r\n",
         {{"a", "b", ""}, {"1", "2", ""}, {"3", "4", ""}, {"", "", ""}, {"", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RecordTable table;
        ReadTableText(table, c.bytes);
        EXPECT_EQ(Texts(table), c.cells);
        // Saving writes commas whatever the file used, and includes the empty cells that the start
        // table adds. The file "a;b" over "1;2" is thus saved as five lines of three fields,
        // beginning with a,b,"", and it is the cells that must survive, not the bytes.
        RecordTable back;
        ReadTableText(back, TableFileText(table));
        EXPECT_EQ(Texts(back), c.cells);
    }
}

TEST(TableFileTest, LongLinesOfManyFieldsReadCompletely) {
    std::string header, record;
    const int fields = 100000;
    for (int i = 0; i < fields; ++i) {
        if (i > 0) {
            header += ',';
            record += ',';
        }
        header += 'f' + std::to_string(i);
        // Odd fields are quoted and even ones plain, so the reader switches between the two at
        // each comma. The last field, 99999, is odd and must read as a b; the one before it is
        // even and must read as x.
        record += i % 2 ? "\"a b\"" : "x";
    }
    RecordTable table(1, 2);
    ReadTableText(table, header + "\r\n" + record + "\r\n");
    ASSERT_EQ(table.ColCount(), fields);
    EXPECT_EQ(table.Cell(fields - 1, 0), "f" + std::to_string(fields - 1));
    EXPECT_EQ(table.Cell(fields - 1, 1), "a b");
    EXPECT_EQ(table.Cell(fields - 2, 1), "x");
}

class TableFileOnDiskTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number in the name keeps test programs running at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("vorn-tables-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    // This also runs after a failed assertion, so files and pipes made by one test are gone before
    // the next one sets up the same folder.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string PathOf(const char* Name) const { return (folder_ / Name).string(); }

    std::filesystem::path folder_;
};

TEST_F(TableFileOnDiskTest, SavedFileHoldsTheWrittenBytesAndReadsBack) {
    RecordTable table = TableOf({{"a,b", "c"}, {"1,5", ""}});
    WriteTableFile(table, PathOf("t.csv"));
    EXPECT_EQ(ReadBytes(PathOf("t.csv")), "\"a,b\",c\r\n\"1,5\",\"\"\r\n");
    RecordTable back(1, 2);
    ReadTableFile(back, PathOf("t.csv"));
    EXPECT_EQ(Texts(back), Texts(table));
}

// Lines longer than the file reader's pieces are held by the line reader and their cells written over
// their own bytes: the cells must be those of the same bytes read from memory.
TEST_F(TableFileOnDiskTest, LinesLongerThanAReadPieceGiveTheCellsOfTheTextInMemory) {
    // Whole parts are added until the length is reached, so the line may run over by less than one
    // part and ends where a part ends. The parts used end in a comma, which makes the "end" added
    // afterwards a field of its own. Part must not be empty, or the loop would not finish.
    auto repeated = [](const std::string& Part, std::size_t Bytes) {
        std::string line;
        while (line.size() < Bytes) line += Part;
        return line;
    };
    constexpr std::size_t Long = 1500000;  // longer than a read piece
    struct Case {
        const char* Name;
        std::string Line;
    };
    const Case cases[] = {
        {"plain fields", repeated("abc,defg,", Long) + "end"},
        {"quoted commas and doubled quotes", repeated("\"a,b\",\"x\"\"y\",plain,", Long) + "end"},
        {"a quoted text running on over later fields, first in the line",
         "\"q\"\"AA,AA,AA\"," + repeated("de,", Long) + "end"},
        {"a quoted text running on over later fields, late in the line",
         repeated("abc,", Long / 2) + "\"q\"\"AA,AA,AA\"," + repeated("de,", Long / 2) + "end"},
        {"quoted line breaks", repeated("\"a\nb\r\n\",c,", Long) + "end"},
        {"one cell of 300,000 bytes among short ones",
         repeated("ab,", Long / 2) + std::string(300000, 'x') + "," + repeated("cd,", Long / 2) + "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same two lines are tried with and without a final line end, and both must count as
        // two lines. In the case with quoted line breaks this also shows that breaks inside quotes
        // do not add to the count.
        for (const std::string& bytes : {c.Line + "\r\n" + c.Line + "\r\n", c.Line + "\r\n" + c.Line}) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the file is opened for reading.
            std::ofstream(PathOf("long.csv"), std::ios::binary) << bytes;
            RecordTable fromFile(1, 2), fromText(1, 2);
            EXPECT_EQ(ReadTableFile(fromFile, PathOf("long.csv")), 2);
            ReadTableText(fromText, c.Line + "\r\n" + c.Line + "\r\n");
            // Without this check the comparisons could pass on lines that were not split at all,
            // since both tables would be wrong in the same way.
            ASSERT_GT(fromText.ColCount(), 1000);
            EXPECT_EQ(fromFile.ColCount(), fromText.ColCount());
            // Comparing inside EXPECT_TRUE keeps a failure from printing two grids of over a
            // megabyte each.
            EXPECT_TRUE(Texts(fromFile) == Texts(fromText));
            EXPECT_EQ(fromFile.Cell(fromFile.ColCount() - 1, 1), "end");
        }
    }
}

TEST_F(TableFileOnDiskTest, APipeIsReadOnceAndHeldForTheSecondPass) {
    const std::string fifo = PathOf("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe waits until its other end is opened too, so the writer needs its own thread;
    // writing first in this one would wait forever. The stream closes at the end of the statement,
    // and that is how the reader learns that the text is over.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << "a;b\r\n1;2\r\n3;4"; });
    RecordTable table(1, 2);
    // The delimiter must be known before cells are filled, but a pipe gives its bytes only once,
    // so they have to be kept from the first pass. The last line has no line end and still counts,
    // which makes three. EXPECT lets the test go on to the join after a wrong count, where ASSERT
    // would leave with the thread still joinable and end the program.
    EXPECT_EQ(ReadTableFile(table, fifo), 3);
    writer.join();
    EXPECT_EQ(Texts(table), (Grid{{"a", "b"}, {"1", "2"}, {"3", "4"}}));
}

TEST_F(TableFileOnDiskTest, ReadFailuresCarryTheSystemTextAndChangeNothing) {
    RecordTable table;
    // A text of its own in the table lets the end of the test tell an untouched table from one
    // that was emptied.
    table.SetCell(0, 1, "kept");
    try {
        ReadTableFile(table, PathOf("missing.csv"));
        FAIL() << "no error raised";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.What(), EFileError::Action::Open);
        EXPECT_EQ(error.Message(), "Cannot open file \"" + PathOf("missing.csv") + "\". No such file or directory");
    }
    // Linux lets a folder be opened for reading and refuses only the read itself, so this reaches
    // the second kind of failure, after a successful open.
    try {
        ReadTableFile(table, folder_.string());
        FAIL() << "no error raised";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.What(), EFileError::Action::Read);
        EXPECT_EQ(error.SystemText(), "Is a directory");
    }
    EXPECT_EQ(table.Cell(0, 1), "kept");
    EXPECT_EQ(table.RowCount(), 5);
}

TEST_F(TableFileOnDiskTest, WriteIntoAMissingFolderFails) {
    try {
        // The writer does not create missing parent folders; the failure is reported as one of
        // creating the file, with the system's own text.
        WriteTableFile(RecordTable(), PathOf("no/such/t.csv"));
        FAIL() << "no error raised";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.What(), EFileError::Action::Create);
        EXPECT_EQ(error.SystemText(), "No such file or directory");
    }
}

}  // namespace
}  // namespace vorn
