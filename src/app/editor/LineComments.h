// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comments out the selected lines (or the caret's line) with the program language's line
// comment "//", or takes it away again when every one of them already is such a comment.
// Gives the lines (from 0) that a marker did not hide: they still run ("// until n >= 3" is an
// UNTIL), so that the caller can say so instead of pretending.
#include <QList>

class QPlainTextEdit;

QList<int> ToggleLineComments(QPlainTextEdit& Editor);
