// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run time as the label shows it after "Seconds: ": at most 6 significant digits, in plain
// notation (never an exponent), trailing zeros dropped, with the user's decimal separator.
#include <QString>

QString RunTimeText(long double Seconds, char DecimalSeparator);
