#include "editor/FunctionHintTip.h"

#include <QTextBlock>
#include <QToolTip>

#include "editor/CodeEditor.h"
#include "editor/FunctionHint.h"
#include "editor/ProgramHighlighter.h"

TFunctionHintTip::TFunctionHintTip(TCodeEditor& Editor) : QObject(&Editor), editor_(Editor) {
    setObjectName(QStringLiteral("functionHint"));
    connect(&editor_, &TCodeEditor::CaretStateChanged, this, &TFunctionHintTip::Update);
}

void TFunctionHintTip::Update() {
    const QTextCursor cursor = editor_.textCursor();
    const QTextBlock block = cursor.block();
    const int column = cursor.positionInBlock();
    QString hint;
    if (!cursor.hasSelection() &&
        !TProgramHighlighter::IsInComment(block.text(), TProgramHighlighter::StartsInBlockComment(block), column))
        hint = HintAtCaret(block.text(), column);
    if (hint == hint_) return;
    hint_ = hint;
    if (hint_.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    if (!editor_.hasFocus()) return;
    const QRect caret = editor_.cursorRect();
    QToolTip::showText(editor_.viewport()->mapToGlobal(caret.bottomLeft() + QPoint(0, 2)), hint_, editor_.viewport());
}
