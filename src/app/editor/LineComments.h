// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comments out the selected lines (or the caret's line) with the program language's line
// comment "//", or takes it away again when every one of them already is such a comment.
class QPlainTextEdit;

void ToggleLineComments(QPlainTextEdit& Editor);
