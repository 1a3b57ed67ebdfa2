// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the hint of the function whose bracket the editor's caret stands in as a tooltip at
// the caret: "SIN(x): sine of x, x in radians". Never inside a comment.
#include <QObject>
#include <QString>
#include <QTimer>

class TCodeEditor;

class TFunctionHintTip : public QObject {
    Q_OBJECT

public:
    explicit TFunctionHintTip(TCodeEditor& Editor);

    // The hint for the caret where it stands now; empty when there is none.
    QString CurrentHint() const { return hint_; }

private:
    void Update();
    void Show();

    TCodeEditor& editor_;
    QString hint_;
    QTimer showTimer_;
};
