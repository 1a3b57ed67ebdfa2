// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog INPUT shows: caption "Calculator Input", the prompt above a one-line edit box.
// Cancel, Stop, Escape and closing leave it, which stops the run; OK takes a text only when the
// refusal check finds nothing against it, and otherwise shows why under the box.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TCalculatorInputDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCalculatorInputDialog(const QString& Prompt, QWidget* Parent = nullptr);

    // The edit box's text after OK; "1" after Cancel, Stop, Escape or closing.
    QString Answer() const;
    // Why a text is refused, empty for one that is taken; none: every text is taken.
    void SetRefusal(std::function<QString(const QString&)> Refusal) { refusal_ = std::move(Refusal); }

    QLabel* PromptLabel = nullptr;
    QLineEdit* Edit = nullptr;
    QLabel* ReasonLabel = nullptr;  // why the last OK was refused
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* StopButton = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    std::function<QString(const QString&)> refusal_;
};
