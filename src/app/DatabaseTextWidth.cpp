#include "DatabaseTextWidth.h"

#include <QFontMetricsF>
#include <cmath>

TDatabaseTextWidth::TDatabaseTextWidth(const QFont& Font) : metrics_(RegularStyle(Font))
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
    return metrics_.horizontalAdvance(Text);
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
    return static_cast<int>((Sum + 32) / 64);
}

vorn::TextWidthFunction TDatabaseTextWidth::Function() const
{
    return [Measure = *this](std::string_view Text) { return Measure(Text); };
}
