#include "WindowHost.h"

#include <QApplication>

#include "CalculatorU.h"

namespace {
// Program text and its values pass through the interpreter as UTF-8.
QString FromStd(const std::string& Text) { return QString::fromStdString(Text); }
}  // namespace

void TWindowHost::InsertOutput(const std::string& Text) { window_.InsertIntoLogger(FromStd(Text)); }

std::string TWindowHost::AskInput(const std::string& Prompt) {
    return window_.Dialogs().CalculatorInput(&window_, FromStd(Prompt)).toStdString();
}

int TWindowHost::RecordRowCount() const { return window_.RecordRowCount(); }

std::string TWindowHost::RecordName(int Row) const { return window_.RecordName(Row).toStdString(); }

std::string TWindowHost::RecordValue(int Row) const { return window_.RecordValue(Row).toStdString(); }

void TWindowHost::SetRecordValue(int Row, const std::string& Value) { window_.SetRecordValue(Row, FromStd(Value)); }

// Pending messages are handled at every thousandth line, but not more often than every 10 ms: on a
// real display one pass of the event loop costs a fifth of a millisecond, which would slow a tight
// loop by a quarter, while 10 ms is still far quicker than a person presses Ctrl+F9.
void TWindowHost::ProcessMessages() {
    constexpr std::chrono::milliseconds MessageInterval{10};
    if (std::chrono::steady_clock::now() - lastProcessed_ < MessageInterval) return;
    QApplication::processEvents(QEventLoop::AllEvents);
    lastProcessed_ = std::chrono::steady_clock::now();
}

char TWindowHost::DecimalSeparator() const { return separator_; }
