// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program check in the editor, as the user types: every stretch the check warns about gets a
// wavy underline with the reason as its tooltip, and a plain repair (":=", lower case) is offered
// in the pane's context menu and by Quick Fix. Each kind of warning can be switched off.
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "interpreter/ProgramCheck.h"

class TCodeEditor;
class TProgramHighlighter;

class TWarningMarks : public QObject {
    Q_OBJECT

public:
    // A warning placed in the editor's text: block number and columns as Qt counts them.
    struct TMark {
        int Block = 0;
        int Column = 0;
        int Length = 1;
        vorn::WarningKind Kind{};
        QString Text;  // the reason, with the kind's name
        std::optional<QString> FixedLine;
        QString FixText;
    };

    TWarningMarks(TCodeEditor* Editor, TProgramHighlighter* Highlighter);

    // The kinds shown; all are shown at first.
    bool KindShown(vorn::WarningKind Kind) const { return !hidden_.contains(static_cast<int>(Kind)); }
    void ShowKind(vorn::WarningKind Kind, bool Shown);
    static QString KindTitle(vorn::WarningKind Kind);

    // Checks the text now rather than after the pause in typing.
    void CheckNow();
    const std::vector<TMark>& Marks() const { return marks_; }
    // The mark over a column of a block (from 0), none when there is none.
    const TMark* MarkAt(int Block, int Column) const;
    // The first mark with a repair on a block.
    const TMark* FixableMarkOn(int Block) const;
    // Replaces the block's line by the repair, as one step that Undo takes back.
    bool ApplyFix(int Block);
    // Quick Fix at the caret's line.
    bool ApplyFixAtCaret();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Underline();

    TCodeEditor* editor_;
    TProgramHighlighter* highlighter_;
    QObject* viewport_;  // compared by address only
    QTimer pause_;
    QSet<int> hidden_;
    std::vector<TMark> marks_;
};
