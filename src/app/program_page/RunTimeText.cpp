// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_page/RunTimeText.h"

#include <algorithm>
#include <cmath>

QString RunTimeText(long double Seconds, char DecimalSeparator) {
    constexpr int SignificantDigits = 6;
    constexpr int MostDecimals = 12;  // below a picosecond the clock has nothing to tell
    if (!std::isfinite(Seconds) || Seconds <= 0) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(static_cast<double>(Seconds))));
    const int decimals = std::clamp(SignificantDigits - 1 - magnitude, 0, MostDecimals);
    // Rounded to the digits kept first: 0.9999996 becomes 1, not 1.00000.
    QString text = QString::number(static_cast<double>(Seconds), 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text.isEmpty() || text == QLatin1String("0")) return QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
}
