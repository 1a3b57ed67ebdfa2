// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialogs that answer at once, so nothing waits for a person during a benchmark.
#include "platform/Dialogs.h"

// Fills the dialog interface that the main window takes in its options with fixed answers: file
// choices and text prompts come back empty, questions get false or No, and messages are dropped.
// It keeps no state, so calls may come in any order.
class TBenchDialogs final : public TDialogs {
public:
    std::optional<QString> OpenFile(QWidget*, const TFileDialogSettings&) override { return std::nullopt; }
    std::optional<QString> SaveFile(QWidget*, const TFileDialogSettings&) override { return std::nullopt; }
    bool Confirm(QWidget*, const QString&) override { return false; }
    TChoice ConfirmOrCancel(QWidget*, const QString&) override { return TChoice::No; }
    TChoice AskToSaveChanges(QWidget*, const QString&) override { return TChoice::No; }
    std::optional<QString> InputBox(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void ShowMessage(QWidget*, const QString&) override {}
    void ShowError(QWidget*, const QString&) override {}
    // The one prompt that gets a value, so a calculation asking for input carries on with 1.
    std::optional<QString> CalculatorInput(QWidget*, const QString&, const TInputRefusal&) override {
        return QStringLiteral("1");
    }
};
