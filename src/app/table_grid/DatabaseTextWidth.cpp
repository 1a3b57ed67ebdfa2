// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/DatabaseTextWidth.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "table_grid/CellBytes.h"

namespace {

// The font engine adds advances in 26.6 fixed point, which overflows past some 33 million pixels:
// long texts are laid out in pieces of this many characters and the pieces' widths added up.
constexpr qsizetype PieceLength = 4096;

}  // namespace

TDatabaseTextWidth::TDatabaseTextWidth(const QFont& Font, int Limit)
    : metrics_(RegularStyle(Font)), limit_(std::max(Limit, 0))
{
    const QFontMetricsF Exact(RegularStyle(Font));
    advances_.fill(NotAdded);
    for (int Code = 32; Code < 127; ++Code)
        advances_[Code] = std::llround(Exact.horizontalAdvance(QChar(Code)) * 64);
}

QFont TDatabaseTextWidth::RegularStyle(QFont Font)
{
    Font.setBold(false);
    Font.setItalic(false);
    Font.setUnderline(false);
    Font.setStrikeOut(false);
    return GridStyle(Font);
}

QFont TDatabaseTextWidth::GridStyle(QFont Font)
{
    Font.setKerning(false);
    Font.setStyleStrategy(QFont::PreferNoShaping);
    return Font;
}

int TDatabaseTextWidth::operator()(const QString& Text) const
{
    if (Text.size() <= PieceLength)
        return std::min(metrics_.horizontalAdvance(Text), limit_);
    long long Sum = 0;
    for (qsizetype Start = 0; Start < Text.size() && Sum < limit_;) {
        qsizetype Length = std::min(PieceLength, Text.size() - Start);
        // A piece never ends between the two halves of a surrogate pair.
        if (Start + Length < Text.size() && Text[Start + Length - 1].isHighSurrogate())
            --Length;
        Sum += metrics_.horizontalAdvance(Text.mid(Start, Length));
        Start += Length;
    }
    return static_cast<int>(std::min<long long>(Sum, limit_));
}

int TDatabaseTextWidth::operator()(std::string_view Text) const
{
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Text.data());
    const std::size_t Size = Text.size();
    if (Size >= MaxAddedLength)
        return LaidOut(Text);
    long long Sum = 0;
    // Blocks of BlockLength bytes: within one, even NotAdded for every byte cannot overflow a sum.
    for (std::size_t Block = 0; Block < Size; Block += BlockLength) {
        const std::size_t End = std::min(Size, Block + BlockLength);
        // Four sums side by side: the additions do not wait for one another.
        long long Sums[4] = {0, 0, 0, 0};
        std::size_t At = Block;
        for (; At + 4 <= End; At += 4) {
            Sums[0] += advances_[Bytes[At]];
            Sums[1] += advances_[Bytes[At + 1]];
            Sums[2] += advances_[Bytes[At + 2]];
            Sums[3] += advances_[Bytes[At + 3]];
        }
        for (; At < End; ++At)
            Sums[0] += advances_[Bytes[At]];
        const long long BlockSum = Sums[0] + Sums[1] + Sums[2] + Sums[3];
        if (BlockSum >= NotAdded)
            return LaidOut(Text);
        Sum += BlockSum;
    }
    // The layout rounds its total to whole pixels, halves up, as here.
    return static_cast<int>(std::min<long long>((Sum + 32) / 64, limit_));
}

int TDatabaseTextWidth::LaidOut(std::string_view Text) const
{
    return (*this)(CellTextOf(Text));
}

vorn::TextWidthFunction TDatabaseTextWidth::Function() const
{
    return [Measure = *this](std::string_view Text) { return Measure(Text); };
}
