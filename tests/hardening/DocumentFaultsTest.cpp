// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and reading table and program files under file-system faults: every failure carries the
// system's own text, and the file the user had stays exactly as it was.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FaultFolder.h"
#include "documents/ProgramFile.h"
#include "documents/TableFile.h"

namespace vorn::hardening {
namespace {

// The content a file holds before a save that should fail, 19 bytes compared whole afterwards, so
// that a truncated, partly written or replaced file shows up.
const std::string OldBytes = "name,price\r\nold,1\r\n";

// One kind of document, saved with enough content to pass any small limit.
struct Document {
    const char* Name;
    std::function<void(const std::string& Path)> Save;
};

// Both documents must stay larger than the biggest limit set below, the 64 KiB disk. The table
// holds 20000 cells of 25 characters, at least 500000 bytes, and the program 20000 lines of 22
// characters, at least 440000. With less content the save would fit and the fault would not occur.
const Document Documents[] = {
    {"table",
     [](const std::string& Path) {
         RecordTable table(3, 20000);
         for (int row = 0; row < table.RowCount(); ++row) table.SetCell(1, row, "a cell of the saved table");
         WriteTableFile(table, Path);
     }},
    {"program",
     [](const std::string& Path) { WriteProgramFile(Path, std::vector<std::string>(20000, "x := x + 1 // counting")); }},
};

// Saves and expects an EFileError of the given action and system text.
std::string SaveFails(const Document& Doc, const std::string& Path, EFileError::Action What, const std::string& Text) {
    // The result is a text rather than a gtest assertion because this mostly runs in a forked
    // child, where a recorded failure would not reach the parent's test result. An exception of
    // another type passes through, and RunInChild turns it into a complaint.
    try {
        Doc.Save(Path);
    } catch (const EFileError& error) {
        if (error.What() != What) return "action " + std::to_string(static_cast<int>(error.What())) + ": " + error.Message();
        if (error.SystemText() != Text) return "text: " + error.Message();
        if (error.Path() != Path) return "path: " + error.Path();
        return "";
    }
    return "the save did not fail";
}

// The file is root's and the user's only to read (a file the user may write is saved in place).
TEST(DocumentFaultsTest, SavingIntoAReadOnlyFolderFailsAndKeepsTheFile) {
    for (const Document& doc : Documents) {
        SCOPED_TRACE(doc.Name);
        FaultFolder folder("vorn-readonly");
        const std::string path = folder.Write("doc", OldBytes);
        // Mode 0555 lets the folder be listed and entered but nothing be created, renamed or
        // removed in it. It has to come after the old file is written.
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
        // The child works on a copy of this process's memory but on the same file system, so the
        // parent can inspect the folder once the child has ended. The dropped privileges end with
        // the child.
        const ChildOutcome outcome = RunInChild([&]() -> std::string {
            if (!DropPrivileges()) return "cannot drop privileges";
            return SaveFails(doc, path, EFileError::Action::Create, "Permission denied");
        });
        // Finished is checked along with the complaint, because a child that crashed or was killed
        // returned no complaint either.
        EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
        ::chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(ReadBytes(path), OldBytes);
        // The listing holds just the document's name and a space; a temporary file left by the
        // failed save would add a second name.
        EXPECT_EQ(folder.Listing(), "doc ");
    }
}

// The window's saves as well as vornc's: a file of mode 0444 is the user's "do not change".
TEST(DocumentFaultsTest, SavingOverAReadOnlyFileFailsAndKeepsTheFile) {
    for (const Document& doc : Documents) {
        SCOPED_TRACE(doc.Name);
        FaultFolder folder("vorn-readonly-file");
        const std::string path = folder.Write("doc", OldBytes);
        // Renaming a new file over this one needs write permission on the folder alone, which the
        // next line grants. The kernel would therefore allow a replacement, and the expected
        // refusal has to come from the save heeding the file's own mode.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        ::chmod(folder.Path().c_str(), 0777);  // the folder itself may be written
        const ChildOutcome outcome = RunInChild([&]() -> std::string {
            if (!DropPrivileges()) return "cannot drop privileges";
            return SaveFails(doc, path, EFileError::Action::Create, "Permission denied");
        });
        EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
        EXPECT_EQ(ReadBytes(path), OldBytes);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits from st_mode and keeps the permission, set-id and
        // sticky bits, so the comparison shows that the mode is still exactly 0444.
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        EXPECT_EQ(folder.Listing(), "doc ");
    }
}

// A writable file in a folder the user may not write is saved in place, through a complete copy
// made elsewhere: the document is whole and the file is the same file.
TEST(DocumentFaultsTest, AWritableFileInAReadOnlyFolderIsSavedInPlace) {
    for (const Document& doc : Documents) {
        SCOPED_TRACE(doc.Name);
        FaultFolder folder("vorn-readonly-writable");
        const std::string path = folder.Write("doc", OldBytes);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const ChildOutcome outcome = RunInChild([&]() -> std::string {
            if (!DropPrivileges()) return "cannot drop privileges";
            // Nothing is caught here: an exception from the save leaves the lambda and arrives in
            // the parent as the complaint.
            doc.Save(path);
            return "";
        });
        EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
        ::chmod(folder.Path().c_str(), 0755);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        // A file put in place by a rename would bring its own inode number, so an equal number
        // shows that the existing file was written into.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_GT(after.st_size, static_cast<off_t>(OldBytes.size()));
        EXPECT_EQ(folder.Listing(), "doc ");
    }
}

// The limit belongs to the process, so it is set in the child and leaves the test program alone.
// If SIGXFSZ kept its default action, it would end the child at the first write past 8192 bytes,
// before any EFileError could be checked.
TEST(DocumentFaultsTest, AFileSizeLimitFailsTheWriteAndKeepsTheFile) {
    for (const Document& doc : Documents) {
        SCOPED_TRACE(doc.Name);
        FaultFolder folder("vorn-fsize");
        const std::string path = folder.Write("doc", OldBytes);
        const ChildOutcome outcome = RunInChild([&]() -> std::string {
            std::signal(SIGXFSZ, SIG_IGN);  // write() then fails with EFBIG, as on a full disk
            struct rlimit small = {8192, 8192};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0) return "cannot limit the file size";
            return SaveFails(doc, path, EFileError::Action::Write, "File too large");
        });
        EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
        EXPECT_EQ(ReadBytes(path), OldBytes);
        EXPECT_EQ(folder.Listing(), "doc ");
    }
}

TEST(DocumentFaultsTest, AFullDiskFailsTheWriteAndKeepsTheFile) {
    for (const Document& doc : Documents) {
        SCOPED_TRACE(doc.Name);
        FaultFolder folder("vorn-full");
        const std::string disk = folder.PathOf("disk");
        // The mount point is made before the fork and stays an ordinary empty folder for the
        // parent. The tmpfs covers it only in the child's mount namespace and goes away with that
        // namespace.
        std::filesystem::create_directory(disk);
        const ChildOutcome outcome = RunInChild([&]() -> std::string {
            // A small file system of its own, seen by this child only.
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
                return "skip";
            const std::string path = disk + "/doc";
            // The stream is a temporary, destroyed at the end of the statement, so the old bytes
            // are flushed and the file closed before the save begins.
            std::ofstream(path, std::ios::binary) << OldBytes;
            std::string complaint = SaveFails(doc, path, EFileError::Action::Write, "No space left on device");
            // These checks run in the child because the parent cannot see into the mounted disk.
            // Each runs only while there is no complaint yet, so the first problem found is the
            // one reported.
            if (complaint.empty() && ReadBytes(path) != OldBytes) complaint = "the old file changed";
            if (complaint.empty() && std::distance(std::filesystem::directory_iterator(disk),
                                                   std::filesystem::directory_iterator()) != 1)
                complaint = "a temporary file was left behind";
            return complaint;
        });
        // Mounting needs privileges an ordinary user lacks, so the child passes "skip" back as its
        // complaint, which must be looked at before the expectation below. GTEST_SKIP leaves the
        // whole test, the remaining documents included.
        if (outcome.Complaint == "skip") GTEST_SKIP() << "no tmpfs can be mounted here";
        EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
    }
}

// Three states of the same path are tried in turn: the file is missing and gets created, a folder
// stands in its place and is left alone, and the parent folder itself is missing, which fails.
// Permissions play no part, so no child is needed.
TEST(DocumentFaultsTest, AFileThatVanishedIsCreatedAFolderInItsPlaceIsNot) {
    for (const Document& doc : Documents) {
        SCOPED_TRACE(doc.Name);
        FaultFolder folder("vorn-vanished");
        const std::string path = folder.Write("doc", OldBytes);
        std::filesystem::remove(path);
        doc.Save(path);
        EXPECT_NE(ReadBytes(path), "");

        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        // The file inside shows afterwards that the save neither removed the folder nor replaced
        // it.
        folder.Write("doc/inside", OldBytes);
        try {
            doc.Save(path);
            ADD_FAILURE() << "saving over a folder succeeded";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.SystemText(), "Is a directory");
        }
        EXPECT_EQ(ReadBytes(path + "/inside"), OldBytes);
        EXPECT_EQ(folder.Listing(), "doc ");

        // Removing a path that does not exist is no error; this makes sure that the save below
        // finds no parent folder.
        std::filesystem::remove_all(folder.PathOf("gone"));
        EXPECT_EQ(SaveFails(doc, folder.PathOf("gone/doc"), EFileError::Action::Create, "No such file or directory"), "");
    }
}

// A reader of each kind: the text of the first line it gives, or the error's system text.
struct Reader {
    const char* Name;
    std::function<void(const std::string& Path)> Read;
};

const Reader Readers[] = {
    {"table", [](const std::string& Path) { RecordTable table; ReadTableFile(table, Path); }},
    {"program", [](const std::string& Path) { ReadProgramFile(Path); }},
};

TEST(DocumentFaultsTest, MissingUnreadableAndFolderFilesReportTheSystemsText) {
    FaultFolder folder("vorn-reads");
    const std::string locked = folder.Write("locked", OldBytes);
    ::chmod(locked.c_str(), 0);
    // Opening a folder for reading succeeds on Linux and only the read from it fails, so that case
    // expects the action Read where the other two expect Open.
    const struct {
        const char* Name;
        std::string Path;
        EFileError::Action What;
        const char* Text;
    } cases[] = {
        {"missing", folder.PathOf("missing"), EFileError::Action::Open, "No such file or directory"},
        {"unreadable", locked, EFileError::Action::Open, "Permission denied"},
        {"a folder", folder.Path(), EFileError::Action::Read, "Is a directory"},
    };
    for (const Reader& reader : Readers)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reader.Name) + ", " + c.Name);
            const ChildOutcome outcome = RunInChild([&]() -> std::string {
                if (!DropPrivileges()) return "cannot drop privileges";
                try {
                    // What was read is dropped, since only the error thrown matters here.
                    reader.Read(c.Path);
                } catch (const EFileError& error) {
                    if (error.What() != c.What || error.SystemText() != c.Text) return error.Message();
                    return "";
                }
                return "the read did not fail";
            });
            EXPECT_TRUE(outcome.Finished && outcome.Complaint.empty()) << Describe(outcome);
        }
}

// Gives the first Rows rows, or fewer when the table is shorter, each as wide as the table.
// Comparing two results therefore also catches a missing row or a different column count.
std::vector<std::vector<std::string>> CellsOf(const RecordTable& Table, int Rows) {
    std::vector<std::vector<std::string>> cells;
    for (int row = 0; row < Rows && row < Table.RowCount(); ++row) {
        cells.emplace_back();
        for (int col = 0; col < Table.ColCount(); ++col) cells.back().emplace_back(Table.Cell(col, row));
    }
    return cells;
}

TEST(DocumentFaultsTest, AHalfWrittenFileGivesEveryCompleteLineAsTheWholeFileDoes) {
    const std::string table = "name,\"a, b\",\"\"\r\nx,\"1,5\",\"q\"\"q\"\r\n\"\",y\r\nlast,\"cut, here\",z\r\n";
    RecordTable whole(1, 2);
    ReadTableText(whole, table);
    // Cut anywhere after the first two lines, which pick the delimiter.
    const std::size_t firstCut = table.find("\r\n", table.find("\r\n") + 2) + 2;
    // The first two lines take 16 bytes each, so the cuts run from 32 to 57 of the 58 bytes. They
    // fall inside quoted fields, between a CR and its LF, and in the short third record.
    for (std::size_t cut = firstCut; cut < table.size(); ++cut) {
        SCOPED_TRACE("table cut at " + std::to_string(cut));
        RecordTable half(1, 2);
        ReadTableText(half, table.substr(0, cut));
        int complete = 0;
        // A line counts as complete only when both bytes of its CR LF lie before the cut: at 37
        // the count is 2, at 38 it is 3. Searching for CR LF is enough because no cell here
        // contains a line break.
        for (std::size_t end = table.find("\r\n"); end != std::string::npos && end + 2 <= cut; end = table.find("\r\n", end + 2))
            ++complete;
        EXPECT_EQ(CellsOf(half, complete), CellsOf(whole, complete));
        // The cut line may give a row of its own, so there can be more rows than complete lines
        // but not fewer.
        EXPECT_GE(half.RowCount(), complete);
    }

    const std::string program = "x := 1\r\nlabel top\r\ninc x\r\nif x < 5 then top\r\nprint x\r\n";
    const std::vector<std::string> lines = SplitProgramText(program);
    // Program text has no delimiter to detect, so the cuts start at 0, with the empty text.
    for (std::size_t cut = 0; cut < program.size(); ++cut) {
        SCOPED_TRACE("program cut at " + std::to_string(cut));
        const std::vector<std::string> half = SplitProgramText(program.substr(0, cut));
        // This has to stop the test, because the loop below uses the indexes of half to read from
        // lines and would otherwise run past its end.
        ASSERT_LE(half.size(), lines.size());
        for (std::size_t i = 0; i < half.size(); ++i) {
            // Lines before the last must match in full, while the last may be cut short. A cut at
            // 12 leaves "x := 1" whole and "labe", which rfind at position 0 accepts as a start of
            // "label top".
            if (i + 1 < half.size()) EXPECT_EQ(half[i], lines[i]);
            else EXPECT_EQ(lines[i].rfind(half[i], 0), 0u) << "the cut line is a start of the whole one";
        }
    }
}

}  // namespace
}  // namespace vorn::hardening
