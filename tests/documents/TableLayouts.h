// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables laid out as their producers write them, from known cells: the corpus the table file's form
// is checked on, by the window's Open and Save and by vornc's batches alike.
#include <ostream>
#include <string>
#include <vector>

#include "TableGrid.h"

namespace vorn {

// How a producer lays out a table's cells.
struct Layout {
    const char* Name;
    char Delimiter = ',';
    std::string LineEnd = "\r\n";
    bool QuoteAll = false;
    bool EmptyAsNothing = false;
    bool ByteOrderMark = false;
    bool FinalLineEnd = true;
};

// The bytes of Cells in Layout, written here by the producer's rules and not by Vorn's writer.
inline std::string LayOut(const Grid& Cells, const Layout& How) {
    std::string out = How.ByteOrderMark ? "\xEF\xBB\xBF" : "";
    for (std::size_t row = 0; row < Cells.size(); ++row) {
        if (row > 0) out += How.LineEnd;
        for (std::size_t col = 0; col < Cells[row].size(); ++col) {
            if (col > 0) out += How.Delimiter;
            const std::string& text = Cells[row][col];
            bool quoted = How.QuoteAll || (text.empty() && !How.EmptyAsNothing) ||
                          text.find_first_of(std::string("\"\r\n") + How.Delimiter) != std::string::npos;
            if (!quoted) {
                out += text;
                continue;
            }
            out += '"';
            for (char byte : text) {
                if (byte == '"') out += '"';
                if (byte == '\n')
                    out += How.LineEnd;
                else
                    out += byte;
            }
            out += '"';
        }
    }
    if (How.FinalLineEnd && !Cells.empty()) out += How.LineEnd;
    return out;
}

struct FormCase {
    Layout How;
    Grid Cells;  // a line break inside a cell is an LF here, CR LF in the table
};
// Test names show the layout's name.
inline void PrintTo(const FormCase& Case, std::ostream* Out) { *Out << Case.How.Name; }

inline std::vector<FormCase> FormCases() {
    const Grid items = {
        {"Item", "Unit Price", "Qty"}, {"Tea", "3.50", "2"}, {"He said \"hi\"", "1,5", ""}, {"Cake", "", "12"}};
    const Grid empties = {{"a", "b", "c"}, {"1", "", "3"}, {"", "", ""}, {"4", "5", ""}};
    return {
        {{"comma CR LF minimal quoting"}, items},
        {{"comma LF", ',', "\n"}, items},
        {{"semicolon with a byte-order mark", ';', "\r\n", false, false, true},
         {{"Id", "Amount"}, {"x;y", "2"}, {"7", "3,5"}}},
        {{"tab", '\t', "\n"}, {{"a", "b"}, {"1 2", "x,y"}, {"3", "4"}}},
        {{"quote-all with LF", ',', "\n", true}, items},
        {{"empty cells as nothing", ',', "\r\n", false, true}, empties},
        {{"empty cells as nothing, semicolon LF", ';', "\n", false, true}, empties},
        {{"LF inside quotes", ',', "\n"}, {{"a", "b"}, {"one\ntwo", "3"}, {"4", "five\nsix"}}},
        {{"CR LF inside quotes", ',', "\r\n"}, {{"a", "b"}, {"one\ntwo", "3"}}},
        {{"a header alone"}, {{"a", "b", "c"}}},
        {{"a header alone, LF", ',', "\n"}, {{"a", "b", "c"}}},
        {{"2 x 2"}, {{"a", "b"}, {"1", "2"}}},
        {{"2 x 2, no last line end", ',', "\r\n", false, false, false, false}, {{"a", "b"}, {"1", "2"}}},
        {{"CR line ends", ',', "\r"}, {{"a", "b"}, {"1", "2"}}},
    };
}

// The cells the table holds for Cells: a line break inside a cell reads as CR LF.
inline Grid AsRead(Grid Cells) {
    for (auto& row : Cells)
        for (auto& text : row)
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                text.insert(at, "\r");
    return Cells;
}

}  // namespace vorn
