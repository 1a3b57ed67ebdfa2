// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Stands in for the user at the program's dialogs. The asking methods note the request first and
// then draw an answer through Next, so the record is kept even when the queue is empty; in that
// case Next adds a non-fatal test failure and returns the cancelling answer, and the program runs
// on instead of waiting. Open and save dialogs share one queue, so their answers must be queued in
// the order the dialogs appear.
template <typename T>
T Next(std::deque<T>& Answers, const char* Kind, const T& Cancelled) {
    T answer = Cancelled;
    if (Answers.empty()) {
        ADD_FAILURE() << "no answer queued for the " << Kind;
    } else {
        answer = Answers.front();
        Answers.pop_front();
    }
    return answer;
}

}  // namespace

std::optional<QString> TScriptedDialogs::OpenFile(QWidget*, const TFileDialogSettings& Settings) {
    FileRequests.push_back({false, Settings});
    // The type is spelled out because std::nullopt has a type of its own, which would clash with
    // the queue's in deduction.
    return Next<std::optional<QString>>(FileAnswers, "open dialog", std::nullopt);
}

std::optional<QString> TScriptedDialogs::SaveFile(QWidget*, const TFileDialogSettings& Settings) {
    FileRequests.push_back({true, Settings});
    return Next<std::optional<QString>>(FileAnswers, "save dialog", std::nullopt);
}

bool TScriptedDialogs::Confirm(QWidget*, const QString& Question) {
    Questions << Question;
    return Next(ConfirmAnswers, "confirmation", false);
}

TDialogs::TChoice TScriptedDialogs::ConfirmOrCancel(QWidget*, const QString& Question) {
    Questions << Question;
    if (ChoiceAnswers.empty() && !ConfirmAnswers.empty())
        return Next(ConfirmAnswers, "confirmation", false) ? TChoice::Yes : TChoice::No;
    return Next(ChoiceAnswers, "yes/no/cancel question", TChoice::Cancel);
}

TDialogs::TChoice TScriptedDialogs::AskToSaveChanges(QWidget*, const QString& Question) {
    SaveChangesQuestions << Question;
    return Next(ChoiceAnswers, "unsaved-changes question", TChoice::Cancel);
}

std::optional<QString> TScriptedDialogs::InputBox(QWidget*, const QString&, const QString& Prompt,
                                                  const QString&) {
    InputBoxPrompts << Prompt;
    return Next<std::optional<QString>>(InputBoxAnswers, "input box", std::nullopt);
}

void TScriptedDialogs::ShowMessage(QWidget*, const QString& Text) { Messages << Text; }

void TScriptedDialogs::ShowError(QWidget*, const QString& Text) { Errors << Text; }

std::optional<QString> TScriptedDialogs::CalculatorInput(QWidget*, const QString& Prompt,
                                                         const TInputRefusal& Refusal) {
    CalculatorInputPrompts << Prompt;
    // Thrown after the prompt is noted but before an answer is taken, so the queue stays as it
    // was.
    if (CalculatorInputRunsOutOfMemory) throw std::bad_alloc();
    // With "abc" and "1" queued and "abc" refused, one call notes the reason and returns "1". The
    // loop ends at the latest when the queue runs out, since a missing answer is never passed to
    // Refusal.
    for (;;) {
        std::optional<QString> answer =
            Next<std::optional<QString>>(CalculatorInputAnswers, "calculator input dialog", std::nullopt);
        const QString reason = answer && Refusal ? Refusal(*answer) : QString();
        if (reason.isEmpty()) return answer;
        CalculatorInputRefusals << reason;
    }
}
