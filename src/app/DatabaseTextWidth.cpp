#include "DatabaseTextWidth.h"

TDatabaseTextWidth::TDatabaseTextWidth(const QFont& Font) : metrics_(RegularStyle(Font)) {}

QFont TDatabaseTextWidth::RegularStyle(QFont Font)
{
    Font.setBold(false);
    Font.setItalic(false);
    Font.setUnderline(false);
    Font.setStrikeOut(false);
    return Font;
}

int TDatabaseTextWidth::operator()(const QString& Text) const
{
    return metrics_.horizontalAdvance(Text);
}

int TDatabaseTextWidth::operator()(std::string_view Text) const
{
    if (Text.empty())
        return 0;
    return (*this)(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
}

vorn::TextWidthFunction TDatabaseTextWidth::Function() const
{
    return [Measure = *this](std::string_view Text) { return Measure(Text); };
}
