// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CompletionWords.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "calc/FunctionLibrary.h"
#include "editor/FunctionHint.h"
#include "editor/ProgramHighlighter.h"

namespace {

// A statement keyword's one line, as the completion list shows it beside the keyword.
QString KeywordHint(const QString& Keyword) {
    // The table is built once, on the first call, and is keyed by the upper case spelling; a
    // keyword needs a row here to get a hint of its own.
    static const QHash<QString, QString> hints = {
        {QStringLiteral("DEC"), QStringLiteral("counts a variable down")},
        {QStringLiteral("ELSE"), QStringLiteral("the label IF jumps to when its condition fails")},
        {QStringLiteral("GET"), QStringLiteral("reads a field of the record into a variable")},
        {QStringLiteral("GOTO"), QStringLiteral("goes on at a label")},
        {QStringLiteral("IF"), QStringLiteral("if CONDITION then LABEL: jumps on a condition")},
        {QStringLiteral("INC"), QStringLiteral("counts a variable up")},
        {QStringLiteral("INPUT"), QStringLiteral("asks for a number and stores it in a variable")},
        {QStringLiteral("LABEL"), QStringLiteral("names a line for GOTO and IF")},
        {QStringLiteral("MARGIN"), QStringLiteral("margin LOW,HIGH: sets the limits of UNTILMARGIN")},
        {QStringLiteral("OUTPUT"), QStringLiteral("formats a variable's value")},
        {QStringLiteral("PRINT"), QStringLiteral("writes a variable's value into the output pane")},
        {QStringLiteral("REPEAT"), QStringLiteral("starts a loop that UNTIL or UNTILMARGIN ends")},
        {QStringLiteral("SET"), QStringLiteral("writes a variable into a field of the record")},
        {QStringLiteral("THEN"), QStringLiteral("the label IF jumps to when its condition holds")},
        {QStringLiteral("UNTIL"), QStringLiteral("until CONDITION: loops back to REPEAT until it holds")},
        {QStringLiteral("UNTILMARGIN"), QStringLiteral("loops back to REPEAT until a variable lies within the margin")},
    };
    // Upper-casing the argument lets either spelling find its row, and a keyword without a row
    // gets the plain word "statement", so the hint is not empty.
    return hints.value(Keyword.toUpper(), QStringLiteral("statement"));
}

}  // namespace

// Gathers the fixed words first and the variables last, because each variable is checked against
// the names already in the list; the sort at the end then mixes the kinds into one alphabetical
// order. With no variables the result holds just the fixed words.
QList<TCompletionWord> CompletionWords(const QStringList& Variables) {
    QList<TCompletionWord> words;
    for (const QString& keyword : TProgramHighlighter::KeyWords())
        words.append({keyword.toLower(), KeywordHint(keyword), TCompletionWord::Keyword});
    for (const auto& list : {vorn::calc::OneArgumentFunctions(), vorn::calc::TwoArgumentFunctions()})
        for (const vorn::calc::FunctionEntry& entry : list) {
            // The name is built from its data and length, so it need not end in a null character.
            const QString name = QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
            words.append({name, FunctionHint(name), TCompletionWord::Function});
        }
    words.append({QStringLiteral("PI"), QCoreApplication::translate("CompletionWords", "PI: the constant pi, 3.14159265358979"),
                  TCompletionWord::Constant});
    // A set of the names offered so far keeps this linear in the number of variables.
    QSet<QString> offered;
    // The set holds upper case names, so a variable pi is dropped because of PI, and of two
    // variables Rate and RATE just the first one given stays.
    for (const TCompletionWord& word : words) offered.insert(word.Text.toUpper());
    for (const QString& name : Variables)
        if (!name.isEmpty() && !offered.contains(name.toUpper())) {
            offered.insert(name.toUpper());
            words.append({name, QCoreApplication::translate("CompletionWords", "variable"), TCompletionWord::Variable});
        }
    // Without regard to case, abc comes before PI and PI before until, where a plain comparison
    // would put PI first. Words that differ in case alone stay in the order they were added.
    std::stable_sort(words.begin(), words.end(), [](const TCompletionWord& A, const TCompletionWord& B) {
        return A.Text.compare(B.Text, Qt::CaseInsensitive) < 0;
    });
    return words;
}
