// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialogs answered by a script: each call takes the next queued answer of its kind and records
// what it was asked. A call with no answer queued fails the test and gives the cancelling answer.
#include <QStringList>
#include <deque>
#include <optional>

#include "platform/Dialogs.h"
#include "QtPrinters.h"

class TScriptedDialogs final : public TDialogs {
public:
    struct TFileRequest {
        bool Save = false;
        TFileDialogSettings Settings;
    };

    // Queued answers; std::nullopt for a file dialog or input box means Cancel.
    std::deque<std::optional<QString>> FileAnswers;
    std::deque<bool> ConfirmAnswers;
    // For the boxes with a Cancel: a Yes/No/Cancel question takes the next of these, or with none
    // queued the next ConfirmAnswers entry as Yes or No; the unsaved-changes box takes only these.
    std::deque<TChoice> ChoiceAnswers;
    std::deque<std::optional<QString>> InputBoxAnswers;
    // Nothing for an INPUT box the user leaves; a refused answer is noted and the next one taken,
    // as a user types again.
    std::deque<std::optional<QString>> CalculatorInputAnswers;
    QStringList CalculatorInputRefusals;
    // The calculator input dialog finds no memory (std::bad_alloc) instead of an answer.
    bool CalculatorInputRunsOutOfMemory = false;

    // What was asked, in order.
    std::vector<TFileRequest> FileRequests;
    QStringList Questions;  // the yes/no and yes/no/cancel questions
    QStringList SaveChangesQuestions;
    QStringList InputBoxPrompts;
    QStringList Messages;
    QStringList Errors;
    QStringList CalculatorInputPrompts;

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
