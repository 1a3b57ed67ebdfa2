// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog INPUT shows: caption "Calculator Input", the prompt above a one-line edit box.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TCalculatorInputDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCalculatorInputDialog(const QString& Prompt, QWidget* Parent = nullptr);

    // The edit box's text after OK; "1" after Cancel, Escape or closing.
    QString Answer() const;

    QLabel* PromptLabel = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
};
