// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "documents/ProgramFile.h"
#include "documents/TableFile.h"

namespace vorn {
namespace {

// Binary mode keeps CR LF as it is, so the checks compare exact bytes. A file that can't be opened
// reads as an empty string, not as an error.
std::string ReadBytes(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives every test a folder of its own making that holds just data.csv with a known old line, so a
// test can tell an untouched file from a replaced one and spot extra files.
class AtomicSaveTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the name and rely on TearDown to empty it.
        folder_ = std::filesystem::temp_directory_path() / ("vorn-saves-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "data.csv").string();
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the test body runs.
        std::ofstream(path_, std::ios::binary) << "old,content\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Only the saved file itself: no temporary file may be left behind.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        // The iterator gives entries in no set order and does not go into subfolders; a test
        // expecting several names has to sort them.
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(AtomicSaveTest, FailureHalfWayLeavesTheOldFileIntact) {
    EXPECT_THROW(SaveFileAtomically(path_,
                                    [](const std::function<void(std::string_view)>& Sink) {
                                        Sink(std::string(200000, 'x'));  // more than one buffer reaches the disk
                                        throw std::runtime_error("interrupted");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(ReadBytes(path_), "old,content\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.csv"});
}

TEST_F(AtomicSaveTest, FailingDiskWriteRaisesTheSystemTextAndKeepsTheOldFile) {
    // A file size limit makes write() fail the way a full disk does.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, it lets write() return an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the old one can be set again without privileges. The 2000
    // cells of 21 bytes below make at least 42,000 bytes, well past 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    RecordTable table(2, 2000);
    for (int row = 0; row < table.RowCount(); ++row) table.SetCell(0, row, "some text for the row");
    // Without this flag a save that throws nothing would skip the catch block and its checks
    // unnoticed.
    bool raised = false;
    try {
        WriteTableFile(table, path_);
    } catch (const EFileError& error) {
        raised = true;
        EXPECT_EQ(error.What(), EFileError::Action::Write);
        EXPECT_EQ(error.SystemText(), "File too large");
        EXPECT_EQ(error.Path(), path_);
    }
    // The limit and the signal handler belong to the whole process, so both are put back before
    // anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(raised);
    EXPECT_EQ(ReadBytes(path_), "old,content\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.csv"});
}

TEST_F(AtomicSaveTest, ReplacedFileKeepsItsPermissions) {
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    WriteProgramFile(path_, {"print 1"});
    struct stat info;
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(path_), "print 1\r\n");
}

// A file with a second hard link is written in place, so both names see the save; the new content
// is complete before the file is touched, so a writer that fails leaves both names as they were.
TEST_F(AtomicSaveTest, AHardLinkedFileIsSavedInPlaceOnlyOnceTheContentIsComplete) {
    const std::string other = (folder_ / "other.csv").string();
    ASSERT_EQ(::link(path_.c_str(), other.c_str()), 0);
    struct stat before;
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    EXPECT_THROW(SaveFileAtomically(path_,
                                    [](const std::function<void(std::string_view)>& Sink) {
                                        Sink(std::string(200000, 'x'));
                                        throw std::runtime_error("interrupted");
                                    }),
                 std::runtime_error);
    // Read through the second name, which shows what happened to the shared file itself.
    EXPECT_EQ(ReadBytes(other), "old,content\r\n");
    // Longer and then shorter than the old content: the file is cut to the new length.
    for (const std::string& content : {std::string(300000, 'y'), std::string("short\r\n")}) {
        // After 300,000 bytes come 7; without the cut, 299,993 of the old ones would follow them.
        SaveFileAtomically(path_, [&](const std::function<void(std::string_view)>& Sink) { Sink(content); });
        EXPECT_EQ(ReadBytes(other), content);
    }
    struct stat after;
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    // The same inode with two links shows that no new file was renamed over one of the names.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    std::vector<std::string> entries = FolderEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"data.csv", "other.csv"}));
}

TEST_F(AtomicSaveTest, SavingThroughALinkReplacesTheLinkedFile) {
    const std::string link = (folder_ / "link.csv").string();
    // A relative target counts from the link's folder, not from the working directory.
    std::filesystem::create_symlink("data.csv", link);
    WriteProgramFile(link, {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(path_), "new\r\n");
}

// The links stay links whatever they lead to: a chain of them, or a file still to be made.
TEST_F(AtomicSaveTest, LinksLeadToTheFileSavedAndStayLinks) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links;  // link name, what it points to
        const char* Saved;                                       // the file the content lands in
    };
    const Case Cases[] = {
        {"a chain", {{"first", "second"}, {"second", "data.csv"}}, "data.csv"},
        {"a link to a file still to be made", {{"first", "new.csv"}}, "new.csv"},
        {"a link into a subfolder", {{"first", "sub/inner.csv"}}, "sub/inner.csv"},
    };
    std::filesystem::create_directory(folder_ / "sub");
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        for (const auto& [link, target] : Row.Links) {
            // "first" is left over from the row before, and create_symlink fails on a name that
            // exists. remove takes away the link, not its target.
            std::filesystem::remove(folder_ / link);
            std::filesystem::create_symlink(target, folder_ / link);
        }
        // Each row saves its own name, so content left by an earlier row can't pass for this
        // one's.
        WriteProgramFile((folder_ / "first").string(), {Row.Name});
        for (const auto& [link, target] : Row.Links) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder_ / link)) << link;
            // read_symlink gives the stored target unresolved: in the chain, "first" must still
            // say "second", not "data.csv".
            EXPECT_EQ(std::filesystem::read_symlink(folder_ / link), target);
        }
        EXPECT_EQ(ReadBytes(folder_ / Row.Saved), std::string(Row.Name) + "\r\n");
    }
}

TEST_F(AtomicSaveTest, ADirectoryInTheWayIsNotReplaced) {
    const std::string inTheWay = (folder_ / "sub").string();
    std::filesystem::create_directory(inTheWay);
    EXPECT_THROW(WriteProgramFile(inTheWay, {"x"}), EFileError);
    EXPECT_TRUE(std::filesystem::is_directory(inTheWay));
    // The two are data.csv and sub; a third would be a leftover temporary file.
    EXPECT_EQ(FolderEntries().size(), 2u);
}

}  // namespace
}  // namespace vorn
