// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Highlighting of program text: the statement keywords bold, comments blue and italic.
// Block states carry an open "/*" comment from one line to the next, so an edit re-highlights
// only the lines whose state changes. A line is drawn as the interpreter runs it: one that runs
// as a statement although it holds a comment marker ("// until n >= 3" is an UNTIL) shows no
// comment. Warned-about stretches get a wavy underline.
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TProgramHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit TProgramHighlighter(QObject* Parent = nullptr);

    // Upper case; a word matches one without regard to letter case.
    static const QStringList& KeyWords();
    static bool IsKeyWord(QStringView Word);
    // Whether a caret before the character at Column of a line stands in a comment, the line
    // starting inside an open "/*" comment or not; the caret right after "//" counts as inside.
    static bool IsInComment(QStringView Line, bool StartsInBlockComment, qsizetype Column);
    // Whether a block of a highlighted document starts inside an open "/*" comment.
    static bool StartsInBlockComment(const QTextBlock& Block);

    QTextCharFormat KeyAttri;
    QTextCharFormat CommentAttri;

    // The stretches to underline, by block number: a column from 0 and a length. The caller
    // re-highlights the blocks whose stretches changed.
    struct TUnderline {
        int Column = 0;
        int Length = 1;
    };
    using TUnderlines = QHash<int, QList<TUnderline>>;
    void SetUnderlines(TUnderlines Underlines) { underlines_ = std::move(Underlines); }
    const TUnderlines& Underlines() const { return underlines_; }
    // Whether the interpreter runs the line as a statement, whatever comment markers it holds.
    static bool RunsAsStatement(const QString& Line);

protected:
    void highlightBlock(const QString& Text) override;

private:
    void HighlightWords(const QString& Text, bool Comments);
    void Underline(const QString& Text);
    TUnderlines underlines_;
};
