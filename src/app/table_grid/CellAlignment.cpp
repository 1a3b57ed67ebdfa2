// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_grid/CellAlignment.h"

namespace {

// Decides a cell's alignment by reading its text once from left to right as sign, digits, fraction
// and exponent; only ASCII digits count.
bool IsDigit(QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); }

}  // namespace

bool LooksLikeNumber(QStringView Text) {
    const QStringView text = Text.trimmed();
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at - start;
    };
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-'))) ++at;
    qsizetype mantissa = digits();
    if (at < text.size() && (text[at] == QLatin1Char('.') || text[at] == QLatin1Char(','))) {
        ++at;
        // Digits on both sides are counted together, so ".5" and "5." pass while "-." fails below.
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
        ++at;
        if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-'))) ++at;
        if (digits() == 0) return false;
    }
    // Anything left over makes it text: "1.2.3" stops at the second point, "12 kg" at the blank.
    return at == text.size();
}

Qt::Alignment CellAlignment(QStringView Text) {
    return (LooksLikeNumber(Text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
