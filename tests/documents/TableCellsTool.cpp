// SPDX-License-Identifier: GPL-3.0-or-later
// Cells in and out of Vorn's table files, for the check against Python's csv module.
//   table_cells_tool read FILE        prints the cells of FILE read into the smallest table
//   table_cells_tool write CELLS OUT  writes the table given in CELLS to the table file OUT
// Cells are given and printed as one line "COLS ROWS", then one line per row of its cells in
// hexadecimal separated by blanks, "-" for an empty cell.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "documents/TableFile.h"

namespace {

std::string Hex(std::string_view Text) {
    if (Text.empty()) return "-";
    static const char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : Text) {
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    return hex;
}

std::string FromHex(const std::string& Hex) {
    if (Hex == "-") return "";
    std::string text;
    for (std::size_t i = 0; i + 1 < Hex.size(); i += 2) text += static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16));
    return text;
}

int Read(const char* Path) {
    vorn::RecordTable table(1, 2);
    vorn::ReadTableFile(table, Path);
    std::cout << table.ColCount() << ' ' << table.RowCount() << '\n';
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < table.ColCount(); ++col) std::cout << (col ? " " : "") << Hex(table.Cell(col, row));
        std::cout << '\n';
    }
    return 0;
}

int Write(const char* CellsPath, const char* Path) {
    std::ifstream in(CellsPath);
    int cols = 0, rows = 0;
    in >> cols >> rows;
    vorn::RecordTable table(cols, rows);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            std::string hex;
            in >> hex;
            table.SetCell(col, row, FromHex(hex));
        }
    vorn::WriteTableFile(table, Path);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
        if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "table_cells_tool: %s\n", error.what());
        return 1;
    }
    std::fputs("usage: table_cells_tool read FILE | write CELLS OUT\n", stderr);
    return 2;
}
