// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_page/RunTimeText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SignificantDigits = 2;
constexpr int MostDecimals = 12;  // below a picosecond the clock has nothing to tell

// Value with two significant digits below 1, tenths from 1 on; "0" for nothing to tell.
QString Rounded(long double Value, char DecimalSeparator) {
    if (!std::isfinite(Value) || Value <= 0) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(static_cast<double>(Value))));
    const int decimals = magnitude >= 0 ? 1 : std::clamp(SignificantDigits - 1 - magnitude, 0, MostDecimals);
    // Rounded to the digits kept first: 0.9999996 becomes 1, not 1.0.
    QString text = QString::number(static_cast<double>(Value), 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    if (text.isEmpty()) return QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
}

}  // namespace

QString RunTimeText(long double Seconds, char DecimalSeparator) { return Rounded(Seconds, DecimalSeparator); }

QString RunTimeInUnits(long double Seconds, char DecimalSeparator) {
    if (!std::isfinite(Seconds) || Seconds <= 0) return QStringLiteral("0 s");
    // The unit is chosen for the time as rounded: 0.9999996 s is "1 s", not "1000 ms".
    const long double rounded = RunTimeText(Seconds, '.').toDouble();
    if (rounded >= 1) return RunTimeText(Seconds, DecimalSeparator) + QStringLiteral(" s");
    // Below a second, two significant digits; whole numbers from ten on ("430 ms", "12 µs").
    const auto inUnit = [&](long double Value, const QString& Unit) {
        QString text = Value >= 10 ? QString::number(std::llround(static_cast<double>(Value)))
                                   : RunTimeText(Value, DecimalSeparator);
        return text + Unit;
    };
    if (rounded >= 1e-4L) return inUnit(rounded * 1e3L, QStringLiteral(" ms"));
    return inUnit(rounded * 1e6L, QStringLiteral(" \u00b5s"));
}
