// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window as the interpreter's host: the output pane, the input dialog, the Record page and
// the message loop.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "interpreter/InterpreterHost.h"
#include "interpreter/NumberText.h"

class QWidget;
class TDialogs;
class TProgramPage;
class TRecordPage;

class TWindowHost final : public vorn::InterpreterHost {
public:
    TWindowHost(QWidget& Window, TDialogs& Dialogs, TProgramPage& Output, TRecordPage& Record)
        : window_(Window), dialogs_(Dialogs), output_(Output), record_(Record) {}

    // Called from ProcessMessages at most 10 times a second while a run goes on.
    void SetProgressReport(std::function<void()> Report) { progressReport_ = std::move(Report); }

    // Told every answer the input dialog gave, in order.
    void SetInputAnswered(std::function<void(const std::string&)> Answered) { inputAnswered_ = std::move(Answered); }

    void InsertOutputLine(std::string_view Line) override;
    std::string AskInput(const std::string& Prompt) override;
    int RecordRowCount() const override;
    std::string_view RecordName(int Row) const override;
    std::string_view RecordValue(int Row) const override;
    void SetRecordValue(int Row, std::string_view Value) override;
    void ProcessMessages() override;
    char DecimalSeparator() const override;
    // Program > Decimal Separator's choice, for the numbers of the runs to come.
    void SetDecimalSeparator(char Separator) { separator_ = Separator; }

private:
    QWidget& window_;  // the input dialog's owner
    TDialogs& dialogs_;
    TProgramPage& output_;
    TRecordPage& record_;
    std::chrono::steady_clock::time_point lastProcessed_{};
    std::chrono::steady_clock::time_point lastReported_{};
    std::function<void()> progressReport_;
    std::function<void(const std::string&)> inputAnswered_;
    mutable std::string recordText_;  // the page's name or value last asked for, as UTF-8
    char separator_ = vorn::UserDecimalSeparator();  // read once: the locale does not change under a run
};
