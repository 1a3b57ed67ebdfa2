// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Highlighting of program text: the statement keywords bold, comments blue and italic.
// Block states carry an open "/*" comment from one line to the next, so an edit re-highlights
// only the lines whose state changes.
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

protected:
    void highlightBlock(const QString& Text) override;
};
