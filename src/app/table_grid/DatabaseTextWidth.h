// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The width of a cell text in the record table's font, regular style, as FitColumnWidths and the
// widening while typing measure it. The grid draws without kerning, as the platform's own grids do,
// so a text of printable ASCII is as wide as its characters' advances added up; those advances are
// looked up once per measure, which makes fitting 100,000 records quick. Any other text is laid out
// in full.
#include <QFont>
#include <QFontMetrics>
#include <array>
#include <cstddef>
#include <string_view>

#include "documents/RecordTable.h"

class TDatabaseTextWidth {
public:
    // Widths are never more than Limit: a column cannot be drawn wider than that.
    explicit TDatabaseTextWidth(const QFont& Font, int Limit = DefaultLimit);

    static constexpr int DefaultLimit = 1 << 20;

    int operator()(std::string_view Text) const;
    int operator()(const QString& Text) const;

    // A copy of this measure for the table's methods.
    vorn::TextWidthFunction Function() const;

    // The regular style of a font: what the table measures in whatever the grid shows.
    static QFont RegularStyle(QFont Font);
    // How the grid's font draws: no kerning and no shaping for scripts that need none.
    static QFont GridStyle(QFont Font);

private:
    QFontMetrics metrics_;
    int limit_;
    // By byte, in 64ths of a pixel, the unit of the font engine's advances, so sums are exact integers.
    // Any byte but printable ASCII holds NotAdded, so one sum tells whether the text must be laid out.
    static constexpr long long NotAdded = 1LL << 50;
    static constexpr std::size_t BlockLength = 4096;
    // Longer texts are laid out: their sums could reach NotAdded (no cell is that long).
    static constexpr std::size_t MaxAddedLength = std::size_t{1} << 32;
    std::array<long long, 256> advances_{};

    int LaidOut(std::string_view Text) const;
};
