// Program > Run and Stop.
#include <QLabel>

#include "CalculatorU.h"
#include "WindowHost.h"

bool TVornF::IsRunning() const { return interpreter_ && interpreter_->Running(); }

void TVornF::Run2Click() {
    // One run at a time: a Run handled while a program runs is refused, so nothing the
    // running program uses is replaced under it.
    if (!interpreter_ || interpreter_->Running()) return;
    const std::string text = EditorText().toStdString();
    fasttime.Start();
    std::string outcome = interpreter_->RunProgram(text);
    if (outcome.empty()) outcome = "ready";
    SetStatusText(QString::fromStdString(outcome));
    fasttime.Stop();
    lblprog->setText(QStringLiteral("Seconds: ") +
                     QString::fromStdString(interpreter_->FormatNumber(fasttime.ElapsedSeconds())));
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

void TVornF::Stop1Click() {
    if (interpreter_) interpreter_->Stop1Click();
}
