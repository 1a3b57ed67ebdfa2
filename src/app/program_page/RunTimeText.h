// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run time as the label shows it after "Seconds: ", rounded to what the clock can tell over a
// run: two significant digits below a second, tenths from a second on; plain notation (never an
// exponent), trailing zeros dropped, with the user's decimal separator.
#include <QString>

QString RunTimeText(long double Seconds, char DecimalSeparator);
// The same time in the unit that suits it: "0.43 ms", "1.2 s", "85 µs".
QString RunTimeInUnits(long double Seconds, char DecimalSeparator);
