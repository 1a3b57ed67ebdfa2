// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a cell's text stands: a number to the right, so that the digits of a column line up;
// any other text to the left.
#include <QStringView>
#include <Qt>

// Whether Text reads as a number: an optional sign, digits with at most one decimal point or
// comma, an optional exponent; blanks around it allowed.
bool LooksLikeNumber(QStringView Text);
Qt::Alignment CellAlignment(QStringView Text);
