// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress bar of a --table batch on stderr: records done of all, records a second and the
// time left, redrawn in place at most 10 times a second. It is only drawn on a terminal, and it is
// wiped before any other line goes out and at the end, so the lines of the run read as without it.
#include <chrono>
#include <cstdio>

namespace vornc {

// The bar is wanted when stderr is a terminal and --quiet is not given.
bool ProgressWanted(bool quiet);

class TableProgress {
public:
    // Total -1 when the number of records is not known beforehand (a table read as a stream):
    // then the records done and the rate, without bar and time left.
    TableProgress(long total, bool shown, std::FILE* out = stderr);
    ~TableProgress() { Wipe(); }
    TableProgress(const TableProgress&) = delete;
    TableProgress& operator=(const TableProgress&) = delete;

    // Records done so far.
    void Done(long records);
    // Records whose run failed, under --keep-going, shown from then on.
    void AddFailed(long records) { failed_ += records; }
    // Takes the bar off the line; the next Done draws it again.
    void Wipe();

private:
    void Draw(long records);

    long total_;
    bool shown_;
    std::FILE* out_;
    bool drawn_ = false;
    long failed_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace vornc
