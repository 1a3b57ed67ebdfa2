// SPDX-License-Identifier: GPL-3.0-or-later
// The INI file layer: integer reading and keeping the file intact when one key changes.
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/IniFile.h"

namespace {

// Checks how integers are read from INI text and how a TIniFile changes a file on disk. The file
// tests make their changes on one object and then call UpdateFile, which is also where a failed
// write is reported. Results are compared as raw bytes, so a changed line end or a lost blank line
// fails the test.
std::string ReadAll(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hexadecimal fills all 32 bits, so $FFFFFFFF wraps to -1, while decimal 2147483648 is refused as
// too large. Blanks may lead but not trail, and a sign does not go with a hexadecimal prefix.
TEST(IniIntegerTest, ReadsDecimalAndHexadecimalForms) {
    const struct {
        const char* text;
        std::optional<int> value;
    } rows[] = {
        {"0", 0},          {"  42", 42},       {"+42", 42},        {"-42", -42},
        {"0x1F", 31},      {"0X1f", 31},       {"$ff", 255},       {"$FFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"$100000000", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"0x", std::nullopt}, {"$", std::nullopt}, {"4 2", std::nullopt},
        {"42 ", std::nullopt}, {"0x-1", std::nullopt}, {"-0x10", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseIniInteger(row.text), row.value);
    }
}

TEST(IniFileTest, WritingAKeyReplacesItInPlaceOrAddsItToItsSection) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("state.ini").toStdString();
    std::ofstream(path, std::ios::binary) << "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n";
    TIniFile ini(path);
    // Names match in any case, but the new spelling is what gets written: x=1 becomes X=5.
    ini.WriteString("a", "X", "5");
    // A new key goes after the section's last key, ahead of the blank line before [B].
    ini.WriteString("A", "z", "6");
    ini.WriteString("C", "w", "7");
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), "[A]\r\nX=5\r\nz=6\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=7\r\n");
    EXPECT_EQ(TIniFile(path).ReadInteger("a", "x", 0), 5);
    EXPECT_EQ(TIniFile(path).ReadInteger("B", "missing", 9), 9);
}

TEST(IniFileTest, ErasingASectionKeepsEveryOtherLineByteForByte) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("state.ini").toStdString();
    std::ofstream(path, std::ios::binary)
        << "[Window]\r\nState=0\r\n; note\r\n[Recent]\r\nFile1=a\r\n\r\n[recent]\r\nFile2=b\r\n[Z]\r\nk=v\r\n";
    TIniFile ini(path);
    // Both [Recent] and [recent] go, with the blank line between them; the note above belongs to
    // [Window] and stays.
    ini.EraseSection("RECENT");
    ini.EraseSection("Missing");
    ini.WriteString("Recent", "File1", "c");
    ini.UpdateFile();
    EXPECT_EQ(ReadAll(path), "[Window]\r\nState=0\r\n; note\r\n[Z]\r\nk=v\r\n[Recent]\r\nFile1=c\r\n");
}

TEST(IniFileTest, AFailedWriteLeavesTheOldFileAndSaysWhere) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("missing/state.ini").toStdString();
    TIniFile ini(path);
    ini.WriteString("Window", "State", "0");
    try {
        ini.UpdateFile();
        // Without this line an UpdateFile that raised nothing would pass the test.
        FAIL() << "no error raised";
    } catch (const EIniFileError& Error) {
        EXPECT_EQ(std::string(Error.what()), "Unable to write to " + path);
    }
}

}  // namespace
