// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a run printed, read back from the lines PRINT wrote, and the two ways a chart shows
// them: as a series against their index (1, 2, 3, ...), or as x/y pairs of values printed one after
// the other (the language prints one value per line).
#include <string_view>
#include <vector>

#include "chart/ChartData.h"

namespace vorn {

class PrintedValues {
public:
    void Clear();
    // One piece of output as the host receives it; a line end (CR LF or LF) ends a line. Lines
    // that are not numbers in the run's decimal separator ("INF", "NAN") are counted, not kept.
    void Add(std::string_view text, char decimalSeparator);

    const std::vector<double>& Values() const { return values_; }
    long SkippedLines() const { return skipped_; }

private:
    void AddLine(std::string_view line, char decimalSeparator);

    std::vector<double> values_;
    std::string pending_;  // a line not yet ended
    long skipped_ = 0;
};

enum class PrintedShape { Series, Pairs };

// Series: point i is (i + 1, value i). Pairs: point i is (value 2i, value 2i + 1); an odd last
// value has no partner and is counted as skipped.
ChartData ChartOfPrinted(const PrintedValues& printed, PrintedShape shape);

}  // namespace vorn
