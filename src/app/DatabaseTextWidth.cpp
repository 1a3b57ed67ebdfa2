#include "DatabaseTextWidth.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// The font engine adds advances in 26.6 fixed point, which overflows past some 33 million pixels:
// long texts are laid out in pieces of this many characters and the pieces' widths added up.
constexpr qsizetype PieceLength = 4096;

}  // namespace

TDatabaseTextWidth::TDatabaseTextWidth(const QFont& Font, int Limit)
    : metrics_(RegularStyle(Font)), limit_(std::max(Limit, 0))
{
    const QFontMetricsF Exact(RegularStyle(Font));
    for (int Code = 32; Code < 127; ++Code)
        asciiAdvances_[Code] = static_cast<int>(std::lround(Exact.horizontalAdvance(QChar(Code)) * 64));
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
    long long Sum = 0;
    for (const char Byte : Text) {
        const auto Code = static_cast<unsigned char>(Byte);
        if (Code < 32 || Code >= 127)
            return (*this)(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
        Sum += asciiAdvances_[Code];
    }
    // The layout rounds its total to whole pixels, halves up, as here.
    return static_cast<int>(std::min<long long>((Sum + 32) / 64, limit_));
}

vorn::TextWidthFunction TDatabaseTextWidth::Function() const
{
    return [Measure = *this](std::string_view Text) { return Measure(Text); };
}
