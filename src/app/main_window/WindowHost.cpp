// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowHost.h"

#include <QApplication>

#include "platform/Dialogs.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"

namespace {
// Program text and its values pass through the interpreter as UTF-8.
QString FromStd(const std::string& Text) { return QString::fromStdString(Text); }
}  // namespace

void TWindowHost::InsertOutput(const std::string& Text) { output_.InsertOutput(FromStd(Text)); }

std::string TWindowHost::AskInput(const std::string& Prompt) {
    std::string answer = dialogs_.CalculatorInput(&window_, FromStd(Prompt)).toStdString();
    if (inputAnswered_) inputAnswered_(answer);
    return answer;
}

int TWindowHost::RecordRowCount() const { return record_.FieldCount(); }

std::string TWindowHost::RecordName(int Row) const { return record_.FieldName(Row).toStdString(); }

std::string TWindowHost::RecordValue(int Row) const { return record_.FieldValue(Row).toStdString(); }

void TWindowHost::SetRecordValue(int Row, const std::string& Value) { record_.SetFieldValue(Row, FromStd(Value)); }

// Pending messages are handled at every thousandth line, but not more often than every 10 ms: on a
// real display one pass of the event loop costs a fifth of a millisecond, which would slow a tight
// loop by a quarter, while 10 ms is still far quicker than a person presses Ctrl+F9.
void TWindowHost::ProcessMessages() {
    constexpr std::chrono::milliseconds MessageInterval{10};
    constexpr std::chrono::milliseconds ReportInterval{100};
    const auto now = std::chrono::steady_clock::now();
    if (now - lastProcessed_ < MessageInterval) return;
    // Reported before the events are processed, so the new text is painted in this pass.
    if (progressReport_ && now - lastReported_ >= ReportInterval) {
        lastReported_ = now;
        progressReport_();
    }
    QApplication::processEvents(QEventLoop::AllEvents);
    lastProcessed_ = std::chrono::steady_clock::now();
}

char TWindowHost::DecimalSeparator() const { return separator_; }
