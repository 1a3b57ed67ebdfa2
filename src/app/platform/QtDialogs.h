// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs as the user sees them.
#include "platform/Dialogs.h"

// Puts the program's questions and messages to the user in Qt dialogs that block until they are
// closed. Methods that return an optional give nothing on Cancel, so an empty text from InputBox
// is still an answer, while the three-way questions report TChoice::Cancel. Owner becomes the
// dialog's parent, except in ShowMessage, which ignores it. The class holds no state.
class TQtDialogs final : public TDialogs {
public:
    std::optional<QString> OpenFile(QWidget* Owner, const TFileDialogSettings& Settings) override;
    std::optional<QString> SaveFile(QWidget* Owner, const TFileDialogSettings& Settings) override;
    bool Confirm(QWidget* Owner, const QString& Question) override;
    TChoice ConfirmOrCancel(QWidget* Owner, const QString& Question) override;
    TChoice AskToSaveChanges(QWidget* Owner, const QString& Question) override;
    std::optional<QString> InputBox(QWidget* Owner, const QString& Caption, const QString& Prompt,
                                    const QString& Default) override;
    void ShowMessage(QWidget* Owner, const QString& Text) override;
    void ShowError(QWidget* Owner, const QString& Text) override;
    std::optional<QString> CalculatorInput(QWidget* Owner, const QString& Prompt,
                                           const TInputRefusal& Refusal) override;
};

// "Name|*.ext|Other|*.o" in the form Qt's file dialog takes: "Name (*.ext);;Other (*.o)".
QString QtFileFilter(const QString& Filter);
