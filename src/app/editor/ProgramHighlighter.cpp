// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ProgramHighlighter.h"

#include <QGuiApplication>

#include "platform/PaletteTone.h"

namespace {

enum BlockState { Plain = 0, InBlockComment = 1 };

bool StartsWord(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool InWord(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

TProgramHighlighter::TProgramHighlighter(QObject* Parent) : QSyntaxHighlighter(Parent) {
    KeyAttri.setFontWeight(QFont::Bold);
    // Blue, and on a dark palette a light blue that stays readable.
    CommentAttri.setForeground(ForPalette(QGuiApplication::palette(), Qt::blue, QColor(120, 170, 255)));
    CommentAttri.setFontItalic(true);
}

const QStringList& TProgramHighlighter::KeyWords() {
    static const QStringList words = {"DEC",    "ELSE",  "GET",    "GOTO", "IF",   "INC",   "INPUT",
                                      "LABEL",  "MARGIN", "OUTPUT", "PRINT", "REPEAT", "SET", "THEN",
                                      "UNTIL",  "UNTILMARGIN"};
    return words;
}

bool TProgramHighlighter::IsKeyWord(QStringView Word) {
    for (const QString& keyword : KeyWords())
        if (Word.compare(keyword, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TProgramHighlighter::IsInComment(QStringView Line, bool StartsInBlockComment, qsizetype Column) {
    bool inBlock = StartsInBlockComment;
    const qsizetype end = std::min(Column, Line.size());
    qsizetype at = 0;
    while (at < end) {
        const bool pairFits = at + 2 <= end;
        if (inBlock) {
            if (pairFits && Line.mid(at, 2) == QLatin1String("*/")) {
                inBlock = false;
                at += 2;
            } else {
                ++at;
            }
            continue;
        }
        if (pairFits && Line.mid(at, 2) == QLatin1String("//")) return true;
        if (pairFits && Line.mid(at, 2) == QLatin1String("/*")) {
            inBlock = true;
            at += 2;
            continue;
        }
        ++at;
    }
    return inBlock;
}

bool TProgramHighlighter::StartsInBlockComment(const QTextBlock& Block) {
    const QTextBlock previous = Block.previous();
    return previous.isValid() && previous.userState() == InBlockComment;
}

void TProgramHighlighter::highlightBlock(const QString& Text) {
    const qsizetype length = Text.size();
    qsizetype at = 0;
    if (previousBlockState() == InBlockComment) {
        const qsizetype close = Text.indexOf(QLatin1String("*/"));
        if (close < 0) {
            setFormat(0, static_cast<int>(length), CommentAttri);
            setCurrentBlockState(InBlockComment);
            return;
        }
        at = close + 2;
        setFormat(0, static_cast<int>(at), CommentAttri);
    }
    setCurrentBlockState(Plain);
    while (at < length) {
        const QChar c = Text[at];
        if (c == QLatin1Char('/') && at + 1 < length && Text[at + 1] == QLatin1Char('/')) {
            setFormat(static_cast<int>(at), static_cast<int>(length - at), CommentAttri);
            return;
        }
        if (c == QLatin1Char('/') && at + 1 < length && Text[at + 1] == QLatin1Char('*')) {
            const qsizetype close = Text.indexOf(QLatin1String("*/"), at + 2);
            if (close < 0) {
                setFormat(static_cast<int>(at), static_cast<int>(length - at), CommentAttri);
                setCurrentBlockState(InBlockComment);
                return;
            }
            setFormat(static_cast<int>(at), static_cast<int>(close + 2 - at), CommentAttri);
            at = close + 2;
            continue;
        }
        if (StartsWord(c)) {
            qsizetype end = at + 1;
            while (end < length && InWord(Text[end])) ++end;
            if (IsKeyWord(QStringView(Text).mid(at, end - at)))
                setFormat(static_cast<int>(at), static_cast<int>(end - at), KeyAttri);
            at = end;
            continue;
        }
        if (InWord(c)) {
            // A word may not begin with a digit: "2get" is one token, not a keyword.
            while (at < length && InWord(Text[at])) ++at;
            continue;
        }
        ++at;
    }
}
