// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FunctionHintTip.h"

#include <QTextBlock>
#include <QToolTip>

#include "editor/CodeEditor.h"
#include "editor/FunctionHint.h"
#include "editor/ProgramHighlighter.h"

TFunctionHintTip::TFunctionHintTip(TCodeEditor& Editor) : QObject(&Editor), editor_(Editor) {
    setObjectName(QStringLiteral("functionHint"));
    connect(&editor_, &TCodeEditor::CaretStateChanged, this, &TFunctionHintTip::Update);
    // A tooltip closes on the next key and when the window is activated again (a closing
    // completion popup does that): it is shown a moment after the caret has moved.
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(120);
    connect(&showTimer_, &QTimer::timeout, this, &TFunctionHintTip::Show);
}

void TFunctionHintTip::Show() {
    if (hint_.isEmpty() || !editor_.hasFocus()) return;
    const QRect caret = editor_.cursorRect();
    QToolTip::showText(editor_.viewport()->mapToGlobal(caret.bottomLeft() + QPoint(0, 2)), hint_, editor_.viewport());
}

void TFunctionHintTip::Update() {
    const QTextCursor cursor = editor_.textCursor();
    const QTextBlock block = cursor.block();
    const int column = cursor.positionInBlock();
    QString hint;
    if (!cursor.hasSelection() &&
        !TProgramHighlighter::IsInComment(block.text(), TProgramHighlighter::StartsInBlockComment(block), column))
        hint = HintAtCaret(block.text(), column);
    if (hint.isEmpty()) {
        showTimer_.stop();
        if (!hint_.isEmpty()) QToolTip::hideText();
    } else {
        showTimer_.start();
    }
    hint_ = hint;
}
