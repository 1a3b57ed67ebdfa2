// SPDX-License-Identifier: GPL-3.0-or-later
// One function table: the engine's library, the highlighter's word list, the completion list, the
// hints and the help's function pages all name the same functions with the same texts.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "calc/FunctionLibrary.h"
#include "editor/CodeEditor.h"
#include "editor/CompletionPopup.h"
#include "editor/CompletionWords.h"
#include "editor/FunctionHint.h"
#include "editor/ProgramHighlighter.h"

namespace {

// Compares the places where function names and texts appear, taking the engine's two function
// lists as the reference. TableFunctions flattens those lists into the plain records declared
// here, and each test holds another source against them: the completion words and popup, the
// hints, or the table in the help file. Names are compared as sets where order doesn't matter, so
// a function missing on either side fails the test.
struct TableFunction {
    QString name, signature, description;
};

// A string_view need not end in a null character, so its length is passed along with its data.
QString Text(std::string_view View) { return QString::fromLatin1(View.data(), static_cast<qsizetype>(View.size())); }

QList<TableFunction> TableFunctions() {
    QList<TableFunction> functions;
    for (const auto& list : {vorn::calc::OneArgumentFunctions(), vorn::calc::TwoArgumentFunctions()})
        for (const vorn::calc::FunctionEntry& entry : list)
            functions.append({Text(entry.name), Text(entry.signature), Text(entry.description)});
    return functions;
}

// A file that can't be opened gives an empty string, which the caller checks before it looks for
// anything in the text.
QString HelpText() {
    QFile file(QStringLiteral(VORN_HELP_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The help is HTML, so a character such as "<" is stored there as an entity; it must be turned
// back into plain text before it can equal the table's text.
QString Unescaped(const QString& Html) { return QTextDocumentFragment::fromHtml(Html).toPlainText(); }

TEST(FunctionTableAgreement, CompletionOffersTheKeywordsTheFunctionsAndPi) {
    QSet<QString> keywords, functions, constants, variables;
    // COUNT stands for an ordinary variable, while SIN collides with a function name and must not
    // be offered a second time as a variable.
    for (const TCompletionWord& word : CompletionWords({QStringLiteral("COUNT"), QStringLiteral("SIN")})) {
        switch (word.Kind) {
        case TCompletionWord::Keyword: keywords << word.Text; break;
        case TCompletionWord::Function:
            functions << word.Text;
            EXPECT_EQ(word.Hint, FunctionHint(word.Text));
            break;
        case TCompletionWord::Constant: constants << word.Text; break;
        case TCompletionWord::Variable: variables << word.Text; break;
        }
    }
    QSet<QString> highlighted;
    // The completion list offers keywords in lower case, so the highlighter's words are brought to
    // the same case first.
    for (const QString& keyword : TProgramHighlighter::KeyWords()) highlighted << keyword.toLower();
    EXPECT_EQ(keywords, highlighted);
    QSet<QString> table;
    for (const TableFunction& function : TableFunctions()) table << function.name;
    // A set drops repeated names, so this counts distinct functions. Adding a function to the
    // engine means raising this number.
    EXPECT_EQ(table.size(), 31);
    EXPECT_EQ(functions, table);
    EXPECT_EQ(constants, QSet<QString>{QStringLiteral("PI")});
    // A variable named like a function is the function's word already.
    EXPECT_EQ(variables, QSet<QString>{QStringLiteral("COUNT")});
    // Keywords and function names must not overlap, or one word would have two meanings in the
    // highlighter and the completion list.
    for (const QString& name : table) EXPECT_FALSE(TProgramHighlighter::IsKeyWord(name)) << name.toStdString();

    // The popup on an editor offers exactly these words.
    TCodeEditor editor;
    // The popup is built on the editor, and being declared second it is destroyed first.
    TCompletionPopup popup(editor);
    QStringList expected;
    // The editor is empty and so has no variables to offer. Here the words are compared as lists,
    // so their order counts too.
    for (const TCompletionWord& word : CompletionWords({})) expected << word.Text;
    EXPECT_EQ(popup.Words(), expected);
}

TEST(FunctionTableAgreement, HintsComeFromTheTableInAnyLetterCase) {
    for (const TableFunction& function : TableFunctions()) {
        SCOPED_TRACE(function.name.toStdString());
        const QString hint = function.signature + QStringLiteral(": ") + function.description;
        EXPECT_EQ(FunctionHint(function.name), hint);
        EXPECT_EQ(FunctionHint(function.name.toLower()), hint);
    }
    EXPECT_EQ(FunctionHint(u"SIN"), "SIN(x): sine of x, x in radians");
    // A keyword has no hint, and neither has the mere beginning of a function name such as "SI".
    EXPECT_EQ(FunctionHint(u"PRINT"), "");
    EXPECT_EQ(FunctionHint(u"SI"), "");
}

TEST(FunctionTableAgreement, TheHelpDocumentsEveryFunctionAsTheTableDoes) {
    const QString help = HelpText();
    ASSERT_FALSE(help.isEmpty());
    // Limits the search to the table after the Functions anchor, so that rows of other tables in
    // the help are not read as functions.
    const qsizetype start = help.indexOf(QStringLiteral("<a name=\"Functions\">"));
    const qsizetype end = help.indexOf(QStringLiteral("</table>"), start);
    ASSERT_GT(start, 0);
    const QString section = help.mid(start, end - start);
    // The three captures are the function name from the anchor, the signature and the description.
    // The last is matched lazily so that it stops at the end of its own row.
    constexpr const char* rowPattern = R"re(<tr><td><a name="fn-(\w+)"></a><code>([^<]*)</code></td><td>(.*?)</td></tr>)re";
    static const QRegularExpression row(QString::fromLatin1(rowPattern));
    QMap<QString, QPair<QString, QString>> documented;
    for (const QRegularExpressionMatch& match : row.globalMatch(section))
        documented.insert(match.captured(1), {Unescaped(match.captured(2)), Unescaped(match.captured(3))});
    // The pattern passes silently over a row written differently. Counting the row starts
    // separately makes such a row fail here.
    EXPECT_EQ(section.count(QStringLiteral("<tr><td>")), documented.size()) << "a row the check does not read";
    const QList<TableFunction> table = TableFunctions();
    // Equal sizes together with the lookup of each table name below also rule out a documented
    // function that the engine lacks.
    EXPECT_EQ(documented.size(), table.size());
    for (const TableFunction& function : table) {
        SCOPED_TRACE(function.name.toStdString());
        ASSERT_TRUE(documented.contains(function.name));
        EXPECT_EQ(documented[function.name].first, function.signature);
        EXPECT_EQ(documented[function.name].second, function.description);
    }
    // Every statement keyword the highlighter knows has its place in the help.
    for (const QString& keyword : TProgramHighlighter::KeyWords())
        EXPECT_TRUE(help.contains(QStringLiteral("<code>") + keyword.toLower())) << keyword.toStdString();
}

}  // namespace
