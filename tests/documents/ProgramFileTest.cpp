// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProgramFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorn {
namespace {

using Lines = std::vector<std::string>;

// Binary mode keeps the CR and LF bytes as they lie on disk, which the exact comparisons below
// depend on. A file that can't be opened gives "" here, just as an empty one does.
std::string ReadBytes(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The last line is ended like the others, so {"x", ""} gives two line ends while no lines at all
// give no bytes.
TEST(ProgramFileTest, EveryLineEndsInCrLf) {
    EXPECT_EQ(JoinProgramLines({"a := 1", "print a", "\tx"}), "a := 1\r\nprint a\r\n\tx\r\n");
    EXPECT_EQ(JoinProgramLines({"x", ""}), "x\r\n\r\n");
    EXPECT_EQ(JoinProgramLines({}), "");
}

TEST(ProgramFileTest, ReadingAcceptsEveryLineEnd) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},      // LF, then CR LF: two line ends
        {"a\r\rb", {"a", "", "b"}},
        {"x\r\n\r\n", {"x", ""}},          // only the final line end adds nothing
        {"", {}},
        {"\r\n", {""}},
        {std::string("ab\0cd\r\nef", 9), {"ab"}},  // a NUL ends the text
        {std::string("\0x", 2), {}},
        {"\tif a < 1 then b\r\n", {"\tif a < 1 then b"}},
    };
    for (const Case& c : cases) {
        // PrintToString escapes CR, LF and NUL, so that a failing case can be told from its
        // neighbours.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(SplitProgramText(c.bytes), c.lines);
    }
}

TEST(ProgramFileTest, FilesRoundTripThroughTheDisk) {
    // The process id keeps test runs going on at the same time out of each other's file.
    auto path = std::filesystem::temp_directory_path() / ("vorn-program-" + std::to_string(::getpid()) + ".kcp");
    const Lines program{"x := 2", "", "print x", ""};
    WriteProgramFile(path.string(), program);
    EXPECT_EQ(ReadBytes(path), "x := 2\r\n\r\nprint x\r\n\r\n");
    EXPECT_EQ(ReadProgramFile(path.string()), program);
    // Writing no lines over the longer file must leave it empty, so this also checks that the old
    // content is cut off.
    WriteProgramFile(path.string(), {});
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(ReadProgramFile(path.string()), Lines{});
    std::filesystem::remove(path);
}

TEST(ProgramFileTest, MissingFileRaisesTheSystemText) {
    try {
        ReadProgramFile("/nonexistent-folder/p.kcp");
        FAIL() << "no error raised";
    } catch (const EFileError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file \"/nonexistent-folder/p.kcp\". No such file or directory");
        EXPECT_EQ(error.SystemText(), "No such file or directory");
        EXPECT_STREQ(error.ClassName(), "EFileError");
    }
    // An empty or missing result would not do for the writer either: a folder that doesn't exist
    // raises the same error class.
    EXPECT_THROW(WriteProgramFile("/nonexistent-folder/p.kcp", {"x"}), EFileError);
}

}  // namespace
}  // namespace vorn
