#pragma once
// Highlighting of program text: the statement keywords bold, comments blue and italic.
// Block states carry an open "/*" comment from one line to the next, so an edit re-highlights
// only the lines whose state changes.
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class TProgramHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit TProgramHighlighter(QObject* Parent = nullptr);

    // Upper case; a word matches one without regard to letter case.
    static const QStringList& KeyWords();
    static bool IsKeyWord(QStringView Word);

    QTextCharFormat KeyAttri;
    QTextCharFormat CommentAttri;

protected:
    void highlightBlock(const QString& Text) override;
};
