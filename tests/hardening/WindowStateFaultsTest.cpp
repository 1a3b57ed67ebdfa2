// SPDX-License-Identifier: GPL-3.0-or-later
// The window-state file is outside input and may be garbage, huge or impossible to write: reading
// gives the defaults for what it cannot use, writing reports where it failed, and the old file stays.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <random>
#include <set>
#include <string>

#include "ChildProcess.h"
#include "FaultFolder.h"
#include "platform/IniFile.h"

namespace vorn::hardening {
namespace {

const char* const Keys[] = {"State", "Left", "Top", "Width", "Height"};
// Left is 10 here and the tests write 99, so a write that got through, even in part, can be told
// from the old content.
const std::string OldBytes = "[Window]\r\nState=0\r\nLeft=10\r\nTop=20\r\nWidth=600\r\nHeight=400\r\n";

// The standard fixes the sequence of mt19937 for a given seed, so the same Start gives the same
// bytes on every run and a failure can be repeated.
std::string Garbage(std::size_t Size, unsigned Start) {
    std::mt19937 random(Start);
    std::string bytes(Size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(WindowStateFaultsTest, GarbageReadsAsTheDefaults) {
    FaultFolder folder("vorn-ini");
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"random bytes", Garbage(1 << 20, 1)},
        {"NULs", std::string(4096, '\0')},
        {"values out of range", "[Window]\nState=99999999999\nLeft=0x1FFFFFFFF\nTop=--3\nWidth=$\nHeight=1e3\n"},
        {"a header cut off", "[Window\r\nLeft=1\r\n"},
        {"no line ends", "[Window]Left=1Top=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TIniFile ini(folder.Write("vorn.ini", c.Bytes));
        // The default is a number that none of the written-out values holds: a key parsed as 0,
        // clamped to a limit or cut to 32 bits (0x1FFFFFFFF would become -1) fails here. Left=1
        // under the unclosed header must not count as a Window key either.
        for (const char* key : Keys) EXPECT_EQ(ini.ReadInteger("Window", key, -77), -77) << key;
    }
}

// Sections of their own (recent files, the editor's zoom) are rewritten by erasing them first: in
// garbage the erasing takes exactly the section's lines and leaves every other byte as it was.
TEST(WindowStateFaultsTest, ErasingASectionOfGarbageTakesOnlyThatSection) {
    FaultFolder folder("vorn-ini-erase");
    const std::string garbage = Garbage(1 << 20, 2);
    // The last line has no equals sign and holds a control character; it belongs to the section
    // all the same and must go with it.
    const std::string section = "[Recent Programs]\r\nFile1=/a\r\nnoise\x01\r\n";
    const struct {
        const char* Name;
        std::string Bytes;
        std::string Kept;
    } cases[] = {
        {"no such section", garbage, garbage},
        {"the section amid garbage", "x\r\n" + section + "[Window]\r\n" + garbage, "x\r\n[Window]\r\n" + garbage},
        {"the section at the end", garbage + "\r\n" + section, garbage + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // What the file layer keeps of the bytes (every line ended by CR LF), with and without erasing.
        TIniFile expected(folder.PathOf("expected.ini"), c.Kept);
        // Both files go through the same writer, so its changes to line ends are equal on both
        // sides and a difference can only come from the erasing.
        expected.UpdateFile();
        TIniFile ini(folder.Write("vorn.ini", c.Bytes));
        // The name is in lower case while the header reads [Recent Programs], so the match has to
        // ignore case.
        ini.EraseSection("recent programs");
        ini.UpdateFile();
        EXPECT_EQ(ReadBytes(ini.FileName()), ReadBytes(expected.FileName()));
        EXPECT_EQ(TIniFile(ini.FileName()).ReadString("Recent Programs", "File1"), std::nullopt);
    }
}

TEST(WindowStateFaultsTest, AHugeFileReadsWithinBoundedMemory) {
    FaultFolder folder("vorn-ini-huge");
    constexpr std::size_t Size = 100 * 1000 * 1000;
    const struct {
        const char* Name;
        std::string Filler;
    } cases[] = {
        {"long lines", std::string(Size, 'x')},
        {"short lines", [] {
             // Each line is 11 bytes, so the loop stops after 9,090,910 lines, 10 bytes past Size.
             std::string lines;
             while (lines.size() < Size) lines += "key=value\r\n";
             return lines;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The leading CR LF ends the filler's long line, so that the header starts a line of its
        // own. With the key at the very end, a reader that stops early gives 0 instead of 5.
        const std::string path = folder.Write("vorn.ini", c.Filler + "\r\n[Window]\r\nLeft=5\r\n");
        const ChildOutcome outcome = RunInChild([&]() -> std::string {
            const TIniFile ini(path);
            return ini.ReadInteger("Window", "Left", 0) == 5 ? "" : "the key at the end was not found";
        });
        ASSERT_TRUE(outcome.Finished) << Describe(outcome);
        EXPECT_EQ(outcome.Complaint, "");
        // Twelve bytes per input byte: 100,000,000 / 1024 is 97,656, times 12 gives 1,171,872 KiB.
        EXPECT_LE(outcome.PeakGrowthKb, static_cast<long>(Size / 1024 * 12)) << Describe(outcome);
        std::printf("[ memory   ] %s: %zu bytes, peak growth %ld KiB\n", c.Name, Size, outcome.PeakGrowthKb);
    }
}

// Writes a changed window state and expects the error that names the file.
std::string UpdateFails(const std::string& Path) {
    // Loading and setting values stand outside the try, so an error thrown there is not taken for
    // the expected write error.
    TIniFile ini(Path);
    ini.WriteInteger("Window", "Left", 99);
    // The values alone make 80,000 bytes, far past the 4096-byte limit of one case below; the
    // window section by itself would fit under it and the write would succeed.
    for (int i = 0; i < 2000; ++i) ini.WriteString("Padding", "Key" + std::to_string(i), std::string(40, 'p'));
    try {
        ini.UpdateFile();
    } catch (const EIniFileError& error) {
        return error.what() == "Unable to write to " + Path ? "" : std::string("message: ") + error.what();
    }
    return "the write did not fail";
}

TEST(WindowStateFaultsTest, AnUnwritableFileIsReportedAndKeptAsItWas) {
    const struct {
        const char* Name;
        // Arrange runs in the parent, which can undo the folder's mode afterwards. InChild runs in
        // the child, because lowered privileges or a lowered hard limit would otherwise stay with
        // the test process and spoil later tests. Root passes over mode bits, so the read-only
        // folder needs the dropped privileges to have an effect.
        void (*Arrange)(const FaultFolder& Folder);
        void (*InChild)();
    } cases[] = {
        {"read-only folder", [](const FaultFolder& Folder) { ::chmod(Folder.Path().c_str(), 0555); },
         [] { DropPrivileges(); }},
        {"file size limit", [](const FaultFolder&) {},
         [] {
             // A write past the limit raises SIGXFSZ, which kills the process by default; ignored,
             // it lets the write fail with EFBIG, an error the writer can report.
             std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit small = {4096, 4096};
             setrlimit(RLIMIT_FSIZE, &small);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FaultFolder folder("vorn-ini-write");
        const std::string path = folder.Write("vorn.ini", OldBytes);
        c.Arrange(folder);
        const ChildOutcome outcome = RunInChild([&] {
            c.InChild();
            return UpdateFails(path);
        });
        EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
        ::chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(ReadBytes(path), OldBytes);
        // Listing puts a space after each name, so this text means exactly one entry and no
        // temporary file.
        EXPECT_EQ(folder.Listing(), "vorn.ini ");
    }

    FaultFolder folder("vorn-ini-folder");
    const std::string path = folder.PathOf("vorn.ini");
    // A folder under the file's own name can be neither opened for writing nor replaced by a plain
    // file, even by root, so this case needs no child.
    std::filesystem::create_directory(path);
    EXPECT_EQ(UpdateFails(path), "");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(WindowStateFaultsTest, AWriteKeepsTheFilesModeAndWritesThroughNoFileLeftBeside) {
    FaultFolder folder("vorn-ini-mode");
    const std::string path = folder.Write("vorn.ini", OldBytes);
    // A mode narrower than the usual 0644 of a new file shows whether a writer that swaps in a new
    // file carries the old mode over.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Files another program left beside it, under the names a writer might pick.
    const std::string other = folder.Write("other", "someone else's file");
    // A writer that opened one of these names without demanding a new file would follow the link
    // and overwrite the other file, which the byte comparison below would show.
    std::filesystem::create_symlink(other, path + ".tmp");
    std::filesystem::create_symlink(other, path + ".~1.tmp");

    TIniFile ini(path);
    ini.WriteInteger("Window", "Left", 99);
    ini.UpdateFile();
    EXPECT_EQ(TIniFile(path).ReadInteger("Window", "Left", 0), 99);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadBytes(other), "someone else's file");
    // Directory iteration has no fixed order, so the names are compared as a set; it also shows
    // that both links are still there and nothing was added.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"other", "vorn.ini", "vorn.ini.tmp", "vorn.ini.~1.tmp"}));
}

}  // namespace
}  // namespace vorn::hardening
