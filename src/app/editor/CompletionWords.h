// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What completion offers: the statement keywords (in lower case, as a program must write them),
// the functions of the calculator's table and PI, and the variables the calculator holds.
#include <QList>
#include <QString>
#include <QStringList>

struct TCompletionWord {
    enum TKind { Keyword, Function, Constant, Variable };
    QString Text;  // what is inserted; a function's opening bracket is added after it
    QString Hint;  // shown beside the word in the popup
    TKind Kind = Keyword;
};

// Sorted without regard to letter case; a variable that bears the name of a word already offered
// is not offered twice.
QList<TCompletionWord> CompletionWords(const QStringList& Variables);
