// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableProgress.h"

#include <cstring>

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "CheckedOutput.h"

namespace vornc {

namespace {

// Draws a one-line progress display from a running record count. Done drops calls that come too
// soon and hands the rest to Draw, which builds the whole line in memory and writes it in one go.
// Draw and Wipe share drawn_, so a wipe writes nothing unless a line is up. Durations and the
// terminal's width are worked out afresh for each drawing.
constexpr std::chrono::milliseconds kDrawInterval{100};

int TerminalWidth(std::FILE* out) {
    winsize size{};
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

std::string Duration(double seconds) {
    // Rounds before splitting into units, so 59.6 seconds becomes 60 and prints as 1:00, not 0:60.
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

bool ProgressWanted(bool quiet) { return !quiet && isatty(STDERR_FILENO); }

// A total of 0 turns the display off; a negative one keeps it on, without bar or time left.
TableProgress::TableProgress(long total, bool shown, std::FILE* out)
    : total_(total), shown_(shown && total != 0), out_(out), started_(std::chrono::steady_clock::now()) {}

void TableProgress::Done(long records) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // Also after a wipe: lines printed by every record would otherwise redraw it for each.
    if (now - lastDrawn_ < kDrawInterval && records != total_) return;
    lastDrawn_ = now;
    Draw(records);
}

void TableProgress::Draw(long records) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const double rate = elapsed > 0 ? records / elapsed : 0;
    char counts[128];
    if (total_ < 0)
        std::snprintf(counts, sizeof counts, " %ld records  %.0f/s", records, rate);
    else
        std::snprintf(counts, sizeof counts, " %ld/%ld records  %.0f/s  left %s", records, total_, rate,
                      rate > 0 ? Duration(static_cast<double>(total_ - records) / rate).c_str() : "?");
    if (failed_ > 0) {
        const std::size_t used = std::strlen(counts);
        std::snprintf(counts + used, sizeof counts - used, "  %ld failed", failed_);
    }
    const int width = TerminalWidth(out_);
    // A bar of one width from start to end, when the line has room for it.
    constexpr int kBarWidth = 30;
    // One column stays free and two go to the brackets: at width 80 the bar appears while counts
    // has at most 47 characters.
    const int barWidth = width - 1 - static_cast<int>(std::string(counts).size()) - 2 >= kBarWidth ? kBarWidth : 0;
    std::string line = "\r";
    if (barWidth > 0 && total_ > 0) {
        // The fraction is cut off: 45 of 60 records give 22.5, so 22 '#' and 8 '.'.
        const int filled = static_cast<int>(static_cast<double>(records) / total_ * barWidth);
        line += "[" + std::string(static_cast<std::size_t>(filled), '#') +
                std::string(static_cast<std::size_t>(barWidth - filled), '.') + "]";
    }
    line += counts;
    // A line that wraps could not be redrawn in place.
    if (line.size() > static_cast<std::size_t>(width)) line.resize(static_cast<std::size_t>(std::max(width, 2)));
    // Clears what a longer earlier line left behind.
    line += "\033[K";
    FlushOutput();  // stdout may share the terminal
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
    drawn_ = true;
}

void TableProgress::Wipe() {
    if (!drawn_) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    drawn_ = false;
}

}  // namespace vornc
