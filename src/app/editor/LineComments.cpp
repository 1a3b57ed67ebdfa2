// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/LineComments.h"

#include "editor/ProgramHighlighter.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <vector>

namespace {

// Toggles line comments in two passes over the selected lines. The first decides for all of them
// together whether markers are added or removed and finds the smallest indent; the second edits
// the lines within one undo block. The edits stay inside their lines, so the blocks collected at
// the start remain valid. After adding markers, the lines are read again to find those that still
// run.
const QString Marker = QStringLiteral("//");

qsizetype Indent(const QString& Line) {
    qsizetype count = 0;
    while (count < Line.size() && (Line[count] == QLatin1Char(' ') || Line[count] == QLatin1Char('\t'))) ++count;
    return count;
}

bool IsBlank(const QString& Line) { return Indent(Line) == Line.size(); }

}  // namespace

QList<int> ToggleLineComments(QPlainTextEdit& Editor) {
    if (Editor.isReadOnly()) return {};
    QTextCursor cursor = Editor.textCursor();
    QTextDocument* document = Editor.document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    QTextBlock last = document->findBlock(cursor.selectionEnd());
    // A selection ending at the start of a line does not take that line.
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position()) last = last.previous();
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last) break;
    }
    bool allComments = true;
    bool anyText = false;
    qsizetype column = -1;  // the smallest indent of a line with text
    for (const QTextBlock& block : blocks) {
        const QString text = block.text();
        if (IsBlank(text)) continue;
        anyText = true;
        const qsizetype indent = Indent(text);
        // Indents of 4 and 2 give 2, so the added markers line up in one column.
        column = column < 0 ? indent : std::min(column, indent);
        // One plain line is enough to mark them all: "// a" beside it becomes "// // a" and loses
        // just one marker at the next toggle.
        if (!text.mid(indent).startsWith(Marker)) allComments = false;
    }
    // Blank lines alone leave allComments true, so anyText is needed too.
    const bool uncomment = anyText && allComments;
    if (!anyText) column = 0;
    cursor.beginEditBlock();
    for (const QTextBlock& block : blocks) {
        const QString text = block.text();
        QTextCursor line(block);
        if (uncomment) {
            if (IsBlank(text)) continue;
            const qsizetype at = Indent(text);
            qsizetype length = Marker.size();
            // Takes away the space that commenting adds: "  // x" becomes "  x", while "//x" loses
            // two characters.
            if (text.mid(at + length, 1) == QLatin1String(" ")) ++length;
            line.setPosition(block.position() + static_cast<int>(at));
            line.setPosition(block.position() + static_cast<int>(at + length), QTextCursor::KeepAnchor);
            line.removeSelectedText();
        } else {
            // Blank lines may be shorter than column, so they are skipped; when all are blank,
            // column is 0 and each gets a marker.
            if (anyText && IsBlank(text)) continue;
            line.setPosition(block.position() + static_cast<int>(column));
            line.insertText(Marker + QLatin1Char(' '));
        }
    }
    cursor.endEditBlock();
    QList<int> stillRunning;
    if (!uncomment)
        for (const QTextBlock& block : blocks)
            if (TProgramHighlighter::RunsAsStatement(block.text())) stillRunning << block.blockNumber();
    return stillRunning;
}
