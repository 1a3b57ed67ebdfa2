// Program > Run and Stop.
#include <QLabel>
#include <exception>
#include <new>

#include "CalculatorU.h"
#include "WindowHost.h"

bool TVornF::IsRunning() const { return interpreter_ && interpreter_->Running(); }

void TVornF::Run2Click() {
    // One run at a time: a Run handled while a program runs is refused, so nothing the
    // running program uses is replaced under it.
    if (!interpreter_ || interpreter_->Running()) return;
    const std::string text = EditorText().toStdString();
    fasttime.Start();
    // A statement's failure is the run's status; a failure of the run itself (no memory for the
    // program's lines) goes to the error box instead of ending the window.
    try {
        std::string outcome = interpreter_->RunProgram(text);
        if (outcome.empty()) outcome = "ready";
        SetStatusText(QString::fromStdString(outcome));
    } catch (const std::bad_alloc&) {
        Dialogs().ShowError(this, QStringLiteral("Out of memory"));
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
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
