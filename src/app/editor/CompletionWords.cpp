// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CompletionWords.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

#include "calc/FunctionLibrary.h"
#include "editor/FunctionHint.h"
#include "editor/ProgramHighlighter.h"

QList<TCompletionWord> CompletionWords(const QStringList& Variables) {
    QList<TCompletionWord> words;
    for (const QString& keyword : TProgramHighlighter::KeyWords())
        words.append({keyword.toLower(), QCoreApplication::translate("CompletionWords", "statement"), TCompletionWord::Keyword});
    for (const auto& list : {vorn::calc::OneArgumentFunctions(), vorn::calc::TwoArgumentFunctions()})
        for (const vorn::calc::FunctionEntry& entry : list) {
            const QString name = QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
            words.append({name, FunctionHint(name), TCompletionWord::Function});
        }
    words.append({QStringLiteral("PI"), QCoreApplication::translate("CompletionWords", "PI: the constant pi, 3.14159265358979"),
                  TCompletionWord::Constant});
    // A set of the names offered so far keeps this linear in the number of variables.
    QSet<QString> offered;
    for (const TCompletionWord& word : words) offered.insert(word.Text.toUpper());
    for (const QString& name : Variables)
        if (!name.isEmpty() && !offered.contains(name.toUpper())) {
            offered.insert(name.toUpper());
            words.append({name, QCoreApplication::translate("CompletionWords", "variable"), TCompletionWord::Variable});
        }
    std::stable_sort(words.begin(), words.end(), [](const TCompletionWord& A, const TCompletionWord& B) {
        return A.Text.compare(B.Text, Qt::CaseInsensitive) < 0;
    });
    return words;
}
