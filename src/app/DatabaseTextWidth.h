#pragma once
// The width of a cell text in the record table's font, regular style, as FitColumnWidths and the
// widening while typing measure it.
#include <QFont>
#include <QFontMetrics>
#include <string_view>

#include "documents/RecordTable.h"

class TDatabaseTextWidth {
public:
    explicit TDatabaseTextWidth(const QFont& Font);

    int operator()(std::string_view Text) const;
    int operator()(const QString& Text) const;

    // A copy of this measure for the table's methods.
    vorn::TextWidthFunction Function() const;

    // The regular style of a font: what the table measures in whatever the grid shows.
    static QFont RegularStyle(QFont Font);

private:
    QFontMetrics metrics_;
};
