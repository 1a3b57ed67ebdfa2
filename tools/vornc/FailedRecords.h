// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of a --keep-going batch whose runs failed: counted, and with --failed FILE written
// as they were read to a table of their own, its header line first and the records in record
// order, as the batch goes (a streamed batch holds none of them for long). The header row holds
// its cells up to the last one that is not empty, and each record as many or up to its own last
// one that is not empty, in the careful form: it reads back cell for cell, and its bytes are the
// same whichever worker count or reading path found the records.
#include <algorithm>
#include <string>
#include <string_view>

#include "documents/TableFile.h"

namespace vornc {

class FailedRecords {
public:
    // Path empty: the records are only counted. A file that cannot be created is reported, and
    // Opened() is false.
    FailedRecords(const std::string& path, bool writesHeader);
    ~FailedRecords();
    FailedRecords(const FailedRecords&) = delete;
    FailedRecords& operator=(const FailedRecords&) = delete;

    bool Opened() const { return opened_; }

    // The cells of a row up to its last one that is not empty (one at least), of the Count that
    // Cell(col) gives.
    template <typename CellAt>
    static int Width(int count, const CellAt& cell) {
        int last = count - 1;
        while (last > 0 && cell(last).empty()) --last;
        return last + 1;
    }
    // One row of the failed table onto Out, Cell(col) giving each of the Count cells, at least
    // HeaderWidth of them (cells past Count are empty).
    template <typename CellAt>
    static void AppendRow(std::string& out, int count, const CellAt& cell, int headerWidth = 1) {
        const int width = std::max(Width(count, cell), headerWidth);
        for (int col = 0; col < width; ++col) {
            if (col > 0) out.push_back(',');
            vorn::AppendTableCell(out, col < count ? cell(col) : std::string_view(), col == width - 1, true);
        }
        out.append("\r\n");
    }

    // The header row, laid out by AppendRow; the first one given is written, before any record.
    void Header(std::string_view row);
    // Rows laid out by AppendRow, Count records.
    void Add(std::string_view rows, long count);
    long Count() const { return count_; }

    // Writes what is left and closes the file, then reports 'N of M records failed' on stderr
    // (Records is M); false, reported, when the file could not be written.
    bool Finish(long records);

private:
    void Write(std::string_view bytes);

    std::string path_;
    int fd_ = -1;
    bool opened_ = true;
    bool writesHeader_;
    bool headerOut_ = false;
    std::string header_;
    int error_ = 0;  // the first write's errno
    long count_ = 0;
};

}  // namespace vornc
