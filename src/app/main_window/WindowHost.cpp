// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowHost.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/Dialogs.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"

namespace {
// Program text and its values pass through the interpreter as UTF-8.
QString FromStd(std::string_view Text) { return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())); }
}  // namespace

void TWindowHost::InsertOutputLine(std::string_view Line) { output_.InsertOutput(FromStd(Line) + QStringLiteral("\r\n")); }

// A text ParseNumber refuses is refused in the box, with the form it takes; leaving the box
// stops the run, and INPUT stores nothing then.
std::string TWindowHost::AskInput(const std::string& Prompt) {
    const char separator = separator_;
    const auto refusal = [separator](const QString& Text) -> QString {
        try {
            static_cast<void>(vorn::ParseNumber(Text.toStdString(), separator));
            return {};
        } catch (...) {
        }
        const QString point = QString(QLatin1Char(separator));
        const QString examples = QStringLiteral("2") + point + QStringLiteral("5, -0") + point +
                                 QStringLiteral("125, 1") + point + QStringLiteral("5E3");
        return QCoreApplication::translate("TWindowHost",
                                           "\"%1\" is not a number. Write digits with \"%2\" as the decimal "
                                           "separator, an optional sign and exponent: %3")
            .arg(Text, point, examples);
    };
    const std::optional<QString> answer = dialogs_.CalculatorInput(&window_, FromStd(Prompt), refusal);
    if (!answer) {
        output_.StopProgram();
        return "1";
    }
    std::string text = answer->toStdString();
    if (inputAnswered_) inputAnswered_(text);
    return text;
}

int TWindowHost::RecordRowCount() const { return record_.FieldCount(); }

std::string_view TWindowHost::RecordName(int Row) const { return recordText_ = record_.FieldName(Row).toStdString(); }

std::string_view TWindowHost::RecordValue(int Row) const { return recordText_ = record_.FieldValue(Row).toStdString(); }

void TWindowHost::SetRecordValue(int Row, std::string_view Value) { record_.SetFieldValue(Row, FromStd(Value)); }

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
