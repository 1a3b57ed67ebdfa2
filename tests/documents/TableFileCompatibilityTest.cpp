// SPDX-License-Identifier: GPL-3.0-or-later
// The reader and writer against the ones Vorn had before, on tables that have always read back, and
// the round trip of tables of any bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "LegacyTableFile.h"
#include "TableGrid.h"
#include "documents/TableDelimiter.h"
#include "documents/TableFile.h"

namespace vorn {
namespace {

// A table of 1 to 5 columns and 2 to 8 rows, with cells from Alphabet of up to MaxLength bytes
// that Accept takes.
template <typename Acceptance>
Grid RandomGrid(std::mt19937& Random, const std::string& Alphabet, std::size_t MaxLength, const Acceptance& Accept) {
    const std::size_t cols = 1 + Random() % 5, rows = 2 + Random() % 7;
    Grid grid(rows, std::vector<std::string>(cols));
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t col = 0; col < cols; ++col) {
            std::string text;
            do {
                text.clear();
                const std::size_t length = Random() % (MaxLength + 1);
                for (std::size_t i = 0; i < length; ++i) text += Alphabet[Random() % Alphabet.size()];
            } while (!Accept(text, col + 1 == cols));
            grid[row][col] = text;
        }
    return grid;
}

// The cells that have always read back: no line break and no Ctrl+Z, no leading quote, no quote
// together with a comma, and in the last column no trailing quote and no two quotes in a row.
bool AlwaysReadBack(const std::string& Text, bool LastColumn) {
    if (Text.find_first_of("\r\n\x1a") != std::string::npos) return false;
    if (!Text.empty() && Text.front() == '"') return false;
    if (Text.find('"') != std::string::npos && Text.find(',') != std::string::npos) return false;
    if (LastColumn && ((!Text.empty() && Text.back() == '"') || Text.find("\"\"") != std::string::npos)) return false;
    return true;
}

// Tables that have always read back, as generated, written by the writer Vorn had, and then read by
// the reader it had: with a comma found (or, in a single column, no delimiter), their files read into
// the same cells with the present reader, a table already holding cells included, and the present
// writer writes them to the same bytes.
TEST(TableFileCompatibilityTest, FilesThatAlwaysReadBackReadAndWriteAsBefore) {
    std::mt19937 random(14);
    const std::string alphabet = std::string("ab ,,;#\t|\"\"x", 13) + std::string(1, '\0') + "\xef\xbb\xbf";
    int kept = 0, readAsTable = 0;
    for (int step = 0; step < 4000; ++step) {
        const Grid cells = RandomGrid(random, alphabet, 6, AlwaysReadBack);
        const RecordTable table = TableOf(cells);
        const std::string bytes = legacy::TableFileText(table);
        const char found = legacy::DetectDelimiter(bytes);
        const bool singleColumn = cells[0].size() == 1;
        if (found != ',' && !(singleColumn && found == '\0')) continue;
        if (singleColumn && bytes.find('\0') != std::string::npos) continue;  // the reader Vorn had split at it
        // A single column whose first line and at least half of its first records another candidate
        // splits alike, outside quotes, is read as the table a spreadsheet would see there.
        if (singleColumn && DetectDelimiter(bytes) != '\0') {
            ++readAsTable;
            continue;
        }
        SCOPED_TRACE(::testing::PrintToString(bytes));
        RecordTable before(1, 2), now(1, 2);
        legacy::ReadTableText(before, bytes);
        ASSERT_EQ(Texts(before), cells) << "the generator made a table that did not read back";
        ASSERT_EQ(ReadTableText(now, bytes), static_cast<int>(cells.size()));
        ASSERT_EQ(Texts(now), Texts(before));
        ASSERT_EQ(TableFileText(table), bytes);

        RecordTable overBefore(7, 10), overNow(7, 10);
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 7; ++col) overBefore.SetCell(col, row, "old"), overNow.SetCell(col, row, "old");
        legacy::ReadTableText(overBefore, bytes);
        ReadTableText(overNow, bytes);
        ASSERT_EQ(Texts(overNow), Texts(overBefore));
        ++kept;
    }
    EXPECT_GT(kept, 1000) << "too few generated tables were of the kind that reads back";
    EXPECT_LT(readAsTable, kept / 50) << "single columns read as tables should be rare";
    std::printf("single columns now read as tables: %d of %d\n", readAsTable, kept + readAsTable);
}

// The two-line rule, counted as the bytes stream by in pieces, picks what the former detection picked
// (on texts without LF, where both split the lines alike).
TEST(TableFileCompatibilityTest, TheTwoLineRuleCountsAsBefore) {
    std::mt19937 random(2);
    const std::string alphabet = ",,;;##\t\t||a\"\r\x1a";
    for (int step = 0; step < 20000; ++step) {
        std::string text;
        const std::size_t length = random() % 24;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const std::size_t pieceSize = 1 + random() % 5;
        SCOPED_TRACE(::testing::PrintToString(text));
        ASSERT_EQ(FirstTwoLinesDelimiter([text, pieceSize, at = std::size_t(0)]() mutable {
                      const std::string_view piece = std::string_view(text).substr(std::min(at, text.size()), pieceSize);
                      at += pieceSize;
                      return piece;
                  }),
                  legacy::DetectDelimiter(text));
    }
}

// Every line break in a cell read from a file is CR LF.
std::string WithCrLfBreaks(const std::string& Text) {
    std::string result;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' || Text[i] == '\n') {
            result += "\r\n";
            if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        } else {
            result += Text[i];
        }
    }
    return result;
}

// Tables of any bytes but Ctrl+Z (which ends the text) write and read back cell for cell, every line
// break as CR LF; written again, they give the same bytes. Half the tables are drawn from the bytes that
// matter to the format, so that quotes, delimiters and line breaks meet in every way.
TEST(TableFileCompatibilityTest, TablesOfAnyBytesReadBack) {
    std::mt19937 random(4180);
    std::string anyByte;
    for (int byte = 0; byte < 256; ++byte)
        if (byte != 26) anyByte += static_cast<char>(byte);
    const std::string formatBytes = "a,;#\t|\"\r\n ";
    const auto noCtrlZ = [](const std::string& Text, bool) { return Text.find('\x1a') == std::string::npos; };
    for (int step = 0; step < 4000; ++step) {
        const Grid cells = RandomGrid(random, step % 2 ? anyByte : formatBytes, 8, noCtrlZ);
        const std::string bytes = TableFileText(TableOf(cells));
        SCOPED_TRACE(::testing::PrintToString(bytes));
        Grid expected = cells;
        for (auto& row : expected)
            for (auto& text : row) text = WithCrLfBreaks(text);
        RecordTable back(1, 2);
        ASSERT_EQ(ReadTableText(back, bytes), static_cast<int>(cells.size()));
        ASSERT_EQ(Texts(back), expected);
        ASSERT_EQ(TableFileText(back), TableFileText(TableOf(expected)));
    }
}

}  // namespace
}  // namespace vorn
