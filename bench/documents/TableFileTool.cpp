// SPDX-License-Identifier: GPL-3.0-or-later
// One reader or writer run in a fresh process, so its time and peak memory can be set beside
// Python's csv module by compare_csv.py.
//   table_file_tool read FILE         reads FILE into the smallest table
//   table_file_tool write FILE OUT    reads FILE, then writes the table to OUT (the write is timed)
// Prints one line: seconds=S cells=N cell_bytes=B max_rss_kb=K
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "documents/TableFile.h"

namespace {

long MaxRssKb() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    // window-read and window-write: as the window opens and saves a table, in its file's form.
    const bool window = argc >= 2 && std::strncmp(argv[1], "window-", 7) == 0;
    const char* mode = window ? argv[1] + 7 : argv[1];
    const bool read = argc == 3 && std::strcmp(mode, "read") == 0;
    const bool write = argc == 4 && std::strcmp(mode, "write") == 0;
    if (!read && !write) {
        std::fputs("usage: table_file_tool [window-]read FILE | [window-]write FILE OUT\n", stderr);
        return 2;
    }
    try {
        vorn::RecordTable table(1, 2);
        if (window) table.KeepFileExtent();
        auto start = std::chrono::steady_clock::now();
        vorn::ReadTableFile(table, argv[2]);
        if (write) {
            start = std::chrono::steady_clock::now();
            vorn::WriteTableFile(table, argv[3]);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        long long cells = 0, bytes = 0;
        for (int row = 0; row < table.RowCount(); ++row)
            for (int col = 0; col < table.ColCount(); ++col) {
                ++cells;
                bytes += static_cast<long long>(table.Cell(col, row).size());
            }
        std::printf("seconds=%.4f cells=%lld cell_bytes=%lld max_rss_kb=%ld\n", seconds, cells, bytes, MaxRssKb());
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "table_file_tool: %s\n", error.what());
        return 1;
    }
    return 0;
}
