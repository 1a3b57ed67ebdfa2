// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ProgramHighlighter.h"

#include <QGuiApplication>
#include <string>

#include "interpreter/Interpreter.h"
#include "platform/PaletteTone.h"

namespace {

// Draws program text one block at a time and answers questions about comments and keywords for
// other code. highlightBlock first settles how the interpreter would take the line, then
// HighlightWords finds comments and keywords, and Underline adds the waves on top of the formats
// already set. The block state is what one line hands to the next, so a block's result depends on
// the block before it. The static functions keep no state of their own, and IsInComment follows
// the same marker rules as HighlightWords without needing a document.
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

// Scans only the part of the line before Column, so a marker counts once both its characters lie
// before the caret. In "a // b" Column 4 gives true, while Column 3 gives false because the pair
// at 2 would end at 4.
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
    // The state is the one HighlightWords left on the previous block. Qt gives -1 for a block not
    // highlighted yet, which reads as no open comment.
    return previous.isValid() && previous.userState() == InBlockComment;
}

namespace {

vorn::TLineKind KindOf(const QString& Line) {
    std::string line = Line.toStdString();
    // Tabs become blanks before the line is classified, as TWarningMarks::CheckNow does before its
    // check, so both judge the same text.
    for (char& c : line)
        if (c == '\t') c = ' ';
    return vorn::Interpreter::ClassifyLine(line);
}

}  // namespace

bool TProgramHighlighter::RunsAsStatement(const QString& Line) {
    const vorn::TLineKind kind = KindOf(Line);
    return kind != vorn::lkComment && kind != vorn::lkOther;
}

void TProgramHighlighter::highlightBlock(const QString& Text) {
    // Only a line that holds a marker can be drawn otherwise than as a statement.
    const bool markers = Text.contains(QLatin1String("//")) || Text.contains(QLatin1String("/*")) ||
                         previousBlockState() == InBlockComment;
    // A line without markers has no comment to draw, so lkOther gives the same picture and saves
    // the classifying.
    const vorn::TLineKind kind = markers ? KindOf(Text) : vorn::lkOther;
    HighlightWords(Text, kind == vorn::lkComment || kind == vorn::lkOther);
    // A run skips the whole of a "//" line, also what stands before the marker.
    if (kind == vorn::lkComment) setFormat(0, static_cast<int>(Text.size()), CommentAttri);
    // Comes last because setFormat replaces a character's whole format and would wipe out the
    // waves.
    Underline(Text);
}

void TProgramHighlighter::Underline(const QString& Text) {
    const auto found = underlines_.constFind(currentBlock().blockNumber());
    if (found == underlines_.constEnd()) return;
    for (const TUnderline& stretch : *found) {
        // The stretches date from the last check, and the line may have become shorter since. With
        // Column 3 and Length 4 in a line now 5 characters long, end is 5 and characters 3 and 4
        // are marked.
        const int end = std::min<int>(static_cast<int>(Text.size()), stretch.Column + stretch.Length);
        for (int i = std::max(0, stretch.Column); i < end; ++i) {
            QTextCharFormat marked = format(i);
            marked.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            marked.setUnderlineColor(QColor(0xd0, 0x80, 0x00));
            setFormat(i, 1, marked);
        }
    }
}

// With Comments off the comment markers still open and close block comments for the lines after
// this one, but nothing of this line is drawn as a comment: its words are all read.
void TProgramHighlighter::HighlightWords(const QString& Text, bool Comments) {
    const qsizetype length = Text.size();
    QList<std::pair<qsizetype, qsizetype>> comments;  // from, count
    qsizetype at = 0;
    // Holds unless a comment is found unclosed below. When the state differs from the block's
    // former one, Qt highlights the next block too.
    setCurrentBlockState(Plain);
    if (previousBlockState() == InBlockComment) {
        const qsizetype close = Text.indexOf(QLatin1String("*/"));
        if (close < 0) {
            comments.append({0, length});
            setCurrentBlockState(InBlockComment);
            at = length;
        } else {
            at = close + 2;
            comments.append({0, at});
        }
    }
    while (at < length) {
        const QChar c = Text[at];
        if (c == QLatin1Char('/') && at + 1 < length && Text[at + 1] == QLatin1Char('/')) {
            comments.append({at, length - at});
            break;
        }
        if (c == QLatin1Char('/') && at + 1 < length && Text[at + 1] == QLatin1Char('*')) {
            const qsizetype close = Text.indexOf(QLatin1String("*/"), at + 2);
            if (close < 0) {
                comments.append({at, length - at});
                setCurrentBlockState(InBlockComment);
                break;
            }
            comments.append({at, close + 2 - at});
            at = close + 2;
            continue;
        }
        ++at;
    }
    // Dropped only after the block state has been worked out; the pass over the words then has no
    // stretch to skip.
    if (!Comments) comments.clear();
    for (const auto& [from, count] : comments) setFormat(static_cast<int>(from), static_cast<int>(count), CommentAttri);
    qsizetype nextComment = 0;
    at = 0;
    while (at < length) {
        if (nextComment < comments.size() && at >= comments[nextComment].first) {
            at = comments[nextComment].first + comments[nextComment].second;
            ++nextComment;
            continue;
        }
        const QChar c = Text[at];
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
