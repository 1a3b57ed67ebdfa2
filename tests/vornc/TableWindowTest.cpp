// SPDX-License-Identifier: GPL-3.0-or-later
// A table file read window by window finds the records one pass of the record scanner finds, however
// the windows fall: a CR LF, a quoted line break or a doubled quote across a window's edge, a record
// longer than the window, a file that ends on the window's edge. Windows here are a few bytes wide.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "TableWindow.h"
#include "documents/TableLineReader.h"

namespace vornc {
namespace {

// Puts a text on disk and keeps a read descriptor on it until destruction, when the file is
// removed too. The path varies only with the process id, so one process should have a single
// TableFile alive at a time, as each test here does.
class TableFile {
public:
    explicit TableFile(const std::string& text) {
        path_ = (std::filesystem::temp_directory_path() / ("vorn-window-" + std::to_string(::getpid()) + ".csv")).string();
        // Binary mode keeps every CR LF byte as given. The temporary stream is closed at the end
        // of this statement, so the bytes are in the file before it is opened for reading.
        std::ofstream(path_, std::ios::binary) << text;
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~TableFile() {
        ::close(fd_);
        std::filesystem::remove(path_);
    }
    int Fd() const { return fd_; }

private:
    std::string path_;
    int fd_ = -1;
};

// A record as both ways of reading report it. Equality lets whole vectors be compared, and the
// stream operator makes a mismatch readable in the test's message.
struct Found {
    std::string text;
    int fields;
    bool operator==(const Found&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Found& found) {
        return out << "[" << found.text << "] " << found.fields;
    }
};

std::vector<Found> InOnePass(const std::string& text) {
    std::vector<Found> found;
    vorn::RecordScanner scanner(text, ',');
    std::string_view record;
    int fields = 0;
    while (scanner.Next(record, fields)) found.push_back({std::string(record), fields});
    EXPECT_FALSE(scanner.Unfit());
    return found;
}

// The windows from the start on, each from where the last one's records end; false as soon as one
// cannot be cut.
bool InWindows(const TableFile& file, std::size_t capacity, std::size_t threads, std::vector<Found>& found) {
    TableWindow window(file.Fd(), "t.csv", capacity, threads);
    off_t at = 0;
    for (;;) {
        if (!window.Read(at, ',')) return false;
        const auto& lines = window.Lines();
        // No whole record from this offset: either the file is finished, or the record is longer
        // than the window, which then grows and reads again from the same offset.
        if (lines.empty()) {
            if (window.AtFileEnd()) return true;
            if (!window.Grow()) return false;
            continue;
        }
        const std::string_view text = window.Text();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // A record runs up to the start of the next one, and the last up to the window's
            // End(), so the slice still holds its line end. Scanning it alone gives the text
            // without that end and a field count to check against the window's own.
            const std::size_t end = k + 1 < lines.size() ? lines[k + 1].start : window.End();
            vorn::RecordScanner one(text.substr(lines[k].start, end - lines[k].start), ',');
            std::string_view record;
            int fields = 0;
            EXPECT_TRUE(one.Next(record, fields));
            EXPECT_EQ(fields, lines[k].fields);
            found.push_back({std::string(record), fields});
        }
        if (window.AtFileEnd()) return true;
        // Advancing by End() rather than by the capacity makes a record cut by the window's edge
        // the first one of the next window.
        at += static_cast<off_t>(window.End());
    }
}

std::string Table(int records, bool lastLineEnd) {
    std::string text = "id,a,note\r\n";
    for (int i = 1; i <= records; ++i) {
        // Record 15 becomes r15,5 (105 % 100) plus the quoted field, ended by a lone LF; record 11
        // takes 101 bytes with its CR LF.
        text.append("r").append(std::to_string(i)).append(",").append(std::to_string(i * 7 % 100));
        if (i % 5 == 0) text += ",\"two\r\nlines, \"\"quoted\"\"\"";
        if (i % 11 == 0) text.append(",\"").append(90, 'w').append("\"");  // longer than the smallest windows
        if (i % 13 == 0) text += ",,";
        text += i % 3 == 0 ? "\n" : "\r\n";
    }
    // Two bytes are the whole line end only when the last record ends in CR LF, so the record
    // count must not be a multiple of 3; 400 % 3 is 1.
    if (!lastLineEnd) text.resize(text.size() - 2);
    return text;
}

TEST(TableWindowTest, WindowsFindTheRecordsOfOnePass) {
    for (const bool lastLineEnd : {true, false}) {
        const std::string text = Table(400, lastLineEnd);
        const TableFile file(text);
        const std::vector<Found> expected = InOnePass(text);
        // From windows shorter than many records up to one that holds the whole table at once.
        for (const std::size_t capacity : {16u, 61u, 64u, 257u, 4096u, 1u << 20}) {
            for (const std::size_t threads : {1u, 3u, 8u}) {
                std::vector<Found> found;
                EXPECT_TRUE(InWindows(file, capacity, threads, found)) << capacity << " " << threads;
                EXPECT_EQ(found, expected) << "capacity " << capacity << ", threads " << threads
                                           << ", line end at the end " << lastLineEnd;
            }
        }
    }
}

TEST(TableWindowTest, AFileEndingOnTheWindowsEdgeEndsThere) {
    const std::string text = "a,b\r\n1,2\r\n3,4\r\n";  // 15 bytes
    const TableFile file(text);
    TableWindow window(file.Fd(), "t.csv", text.size(), 2);
    ASSERT_TRUE(window.Read(0, ','));
    // A read that exactly fills the window has not yet met the end of the file; only the read at
    // offset 15, which gets no bytes, shows it.
    EXPECT_FALSE(window.AtFileEnd());
    ASSERT_TRUE(window.Read(static_cast<off_t>(window.End()), ','));
    ASSERT_TRUE(window.Read(static_cast<off_t>(text.size()), ','));
    EXPECT_TRUE(window.AtFileEnd());
    EXPECT_TRUE(window.Lines().empty());
}

TEST(TableWindowTest, QuotesTheCountCannotAccountForRefuseTheWindow) {
    // The first row has quotes inside a field that does not begin with one; the second has no
    // quote but a byte 26, written in octal.
    for (const std::string& odd : {std::string("r,say \"hi\"\r\n"), std::string("r,cut\032here\r\n")}) {
        const std::string text = "id,a\r\n" + std::string("r,1\r\n") + odd + "r,2\r\n";
        const TableFile file(text);
        // 65536 bytes hold the whole text, so the refusal comes from the odd row and not from the
        // window's size.
        TableWindow window(file.Fd(), "t.csv", 1 << 16, 2);
        EXPECT_FALSE(window.Read(0, ',')) << odd;
    }
}

}  // namespace
}  // namespace vornc
