// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/PrintedValues.h"

#include <cmath>
#include <string>

#include "interpreter/NumberText.h"

namespace vorn {

// The unfinished line goes too, or it would be joined to the first line added afterwards.
void PrintedValues::Clear() {
    values_.clear();
    pending_.clear();
    skipped_ = 0;
}

// Pieces may break anywhere, even between CR and LF, so a line is parsed only once its LF arrives:
// "1", then "2\r", then "\n5" adds 12 and leaves "5" pending. Text after the last LF is not yet
// among the values.
void PrintedValues::Add(std::string_view text, char decimalSeparator) {
    for (;;) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            pending_.append(text);
            return;
        }
        pending_.append(text.substr(0, end));
        if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
        AddLine(pending_, decimalSeparator);
        pending_.clear();
        text.remove_prefix(end + 1);
    }
}

void PrintedValues::AddLine(std::string_view line, char decimalSeparator) {
    try {
        // A line that ParseNumber rejects with an Exception and one that is not finite as a double
        // both end at the counter below.
        const long double value = ParseNumber(std::string(line), decimalSeparator);
        // A value beyond a double's range cannot be placed on an axis.
        if (std::isfinite(static_cast<double>(value))) {
            values_.push_back(static_cast<double>(value));
            return;
        }
    } catch (const Exception&) {
    }
    ++skipped_;
}

ChartData ChartOfPrinted(const PrintedValues& printed, PrintedShape shape) {
    ChartData data;
    data.kind = ChartKind::Line;
    data.skippedTexts = printed.SkippedLines();
    const std::vector<double>& values = printed.Values();
    ChartSeries series;
    if (shape == PrintedShape::Series) {
        series.name = "printed values";
        data.xTitle = "index";
        series.points.reserve(values.size());
        // The index counts kept values, so a skipped line leaves no gap: 4, INF, 6 gives (1, 4)
        // and (2, 6).
        for (std::size_t i = 0; i < values.size(); ++i)
            series.points.push_back({static_cast<double>(i + 1), values[i]});
    } else {
        series.name = "y";
        data.xTitle = "x";
        series.points.reserve(values.size() / 2);
        // Testing i + 1 keeps the partner in bounds: five values give two pairs, and the fifth
        // adds one to the skipped lines already counted.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) series.points.push_back({values[i], values[i + 1]});
        if (values.size() % 2) ++data.skippedTexts;
    }
    data.series.push_back(std::move(series));
    return data;
}

}  // namespace vorn
