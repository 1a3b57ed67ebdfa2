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

void TWindowHost::ProcessMessages() { QApplication::processEvents(QEventLoop::AllEvents); }

char TWindowHost::DecimalSeparator() const { return separator_; }
