// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hint for a function of the calculator's table: its signature and one-line description.
#include <QString>
#include <QStringView>

// "SIN(x): sine of x, x in radians" for a function name in any letter case; empty for any other word.
QString FunctionHint(QStringView Name);

// The hint for a caret at Column of Line: that of the function whose opening bracket is the
// innermost one still open before the caret; empty when there is none.
QString HintAtCaret(QStringView Line, qsizetype Column);
