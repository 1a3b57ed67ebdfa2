// SPDX-License-Identifier: GPL-3.0-or-later
// Keyword and comment highlighting on a bare document.
#include <QApplication>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "editor/ProgramHighlighter.h"

namespace {

// Runs the program highlighter on documents without a view and turns the formats it sets into one
// letter per character, so that expected styles can be written right under the text. Styles
// translates one line, and Highlight does so for a whole text. The last test keeps its document
// and edits it, to check that a change on one line restyles the lines after it.
enum Style { Plain, Bold, Comment };

// The style of every character of a line: '.' plain, 'B' bold, 'C' blue italic.
QString Styles(const QTextBlock& Block) {
    // A block's length includes its line separator, which has no style of its own; an empty line
    // therefore gives an empty string.
    QString styles(Block.length() - 1, QLatin1Char('.'));
    for (const QTextLayout::FormatRange& range : Block.layout()->formats()) {
        // A format that is neither of the expected two stays '?', so an unexpected style shows up
        // in the comparison and is not taken for plain text.
        QChar mark = QLatin1Char('?');
        if (range.format.fontWeight() == QFont::Bold && !range.format.fontItalic())
            mark = QLatin1Char('B');
        else if (range.format.fontItalic() && range.format.foreground().color() == QColor(Qt::blue))
            mark = QLatin1Char('C');
        // The second bound keeps a range that reaches past the end of the line from writing beyond
        // the string.
        for (int i = range.start; i < range.start + range.length && i < styles.size(); ++i) styles[i] = mark;
    }
    return styles;
}

QStringList Highlight(const QString& Text) {
    QTextDocument document;
    TProgramHighlighter highlighter;
    document.documentLayout();  // edits are reported once the document has a layout, as in a view
    highlighter.setDocument(&document);
    document.setPlainText(Text);
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) lines << Styles(block);
    return lines;
}

// How far apart two colours are for the eye, as the lightness they are drawn with.
int LightnessApart(const QColor& A, const QColor& B) { return std::abs(A.lightness() - B.lightness()); }

TEST(HighlighterColoursTest, CommentsStayReadableOnALightAndOnADarkPalette) {
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QPalette light = desktop;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    for (const QPalette& colours : {light, dark}) {
        QApplication::setPalette(colours);
        QTextDocument document;
        TProgramHighlighter highlighter;
        document.documentLayout();
        highlighter.setDocument(&document);
        document.setPlainText(QStringLiteral("// note"));
        const auto formats = document.begin().layout()->formats();
        ASSERT_FALSE(formats.isEmpty());
        const QColor comment = formats.first().format.foreground().color();
        SCOPED_TRACE(comment.name().toStdString());
        EXPECT_GE(LightnessApart(comment, colours.color(QPalette::Base)), 90);
        EXPECT_GT(comment.blue(), comment.red());  // blue, as comments are
    }
    QApplication::setPalette(desktop);
}

TEST(HighlighterTest, KeywordsAreBoldAsWholeWordsInAnyCase) {
    // Letters, digits and underscores next to a keyword make it part of a longer word, so "getx",
    // "2get" and "x_get" stay plain. Punctuation ends a word, as in "(dec)", where only the three
    // letters are bold.
    const struct {
        const char* line;
        const char* styles;
    } rows[] = {
        {"get x", "BBB.."},
        {"GeT x", "BBB.."},
        {"getx", "...."},
        {"x_get := 1", ".........."},
        {"2get", "...."},
        {"if a>1 then done else more", "BB.....BBBB......BBBB....."},
        {"x untilmargin y until", "..BBBBBBBBBBB...BBBBB"},
        {"label top: goto top", "BBBBB......BBBB...."},
        {"print 'input' (dec)", "BBBBB..BBBBB...BBB."},
        {"inc9 dec_ x", "..........."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Highlight(row.line), QStringList{row.styles});
    }
}

TEST(HighlighterTest, LineCommentsRunToTheEndOfTheLine) {
    // The run skips the whole line, so the whole line is drawn as a comment.
    EXPECT_EQ(Highlight("x := 1 // print x\nprint x"), (QStringList{"CCCCCCCCCCCCCCCCC", "BBBBB.."}));
    EXPECT_EQ(Highlight("a / b"), QStringList{"....."});
}

// A line is drawn as the interpreter runs it: it knows no "/*" and reads "until " before "//".
TEST(HighlighterTest, ALineThatRunsAsAStatementShowsNoComment) {
    EXPECT_EQ(Highlight("// until n >= 3"), QStringList{"...BBBBB......."});
    EXPECT_EQ(Highlight("x := 1 // until done"), QStringList{"..........BBBBB....."});
    EXPECT_EQ(Highlight("// print x"), QStringList{"CCCCCCCCCC"});  // "//" comes before "print "
    EXPECT_EQ(Highlight("/* print x */"), QStringList{"...BBBBB....."});
    // The block still opens for the lines after a statement line.
    EXPECT_EQ(Highlight("print x /* one\nthen two */ then"), (QStringList{"BBBBB.........", "CCCCCCCCCCC.BBBB"}));
}

TEST(HighlighterTest, BlockCommentsSpanLinesUpToTheirEnd) {
    EXPECT_EQ(Highlight("x /* one\nthen x\nend */ then y\nprint z"),
              (QStringList{"..CCCCCC", "CCCCCC", "CCCCCC.BBBB..", "BBBBB.."}));
    EXPECT_EQ(Highlight("a /* b */ if"), QStringList{"..CCCCCCC.BB"});
    EXPECT_EQ(Highlight("/* open\nstill"), (QStringList{"CCCCCCC", "CCCCC"}));
}

TEST(HighlighterTest, OpeningACommentRehighlightsOnlyUntilItCloses) {
    QTextDocument document;
    TProgramHighlighter highlighter;
    document.documentLayout();
    highlighter.setDocument(&document);
    document.setPlainText("then a\nthen b\n*/ then c\nthen d");
    QTextCursor cursor(&document);
    cursor.insertText("/* ");
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) lines << Styles(block);
    EXPECT_EQ(lines, (QStringList{"CCCCCCCCC", "CCCCCC", "CC.BBBB..", "BBBB.."}));
    cursor.setPosition(0);
    cursor.deleteChar();  // "* then a": the comment is gone again
    lines.clear();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) lines << Styles(block);
    EXPECT_EQ(lines, (QStringList{"..BBBB..", "BBBB..", "...BBBB..", "BBBB.."}));
}

}  // namespace
