// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/LiveResults.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QThreadPool>
#include <exception>
#include <utility>

#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"
#include "live_results/LiveWorker.h"
#include "platform/IniFile.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"

namespace {
// The option lives in a section of its own, beside the window's state.
constexpr const char* SettingsSection = "Live Results";
constexpr const char* OnKey = "On";
}  // namespace

TLiveResults::TLiveResults(TProgramPage& Program, TRecordPage& Record, vorn::TkwCalc& Calculator,
                           vorn::Interpreter& Interpreter, char DecimalSeparator, QString IniFileName, QObject* Parent)
    : QObject(Parent),
      program_(Program),
      record_(Record),
      calculator_(Calculator),
      interpreter_(Interpreter),
      separator_(DecimalSeparator),
      iniFileName_(std::move(IniFileName)) {
    setObjectName(QStringLiteral("liveResults"));
    action_ = new QAction(tr("&Live Results"), this);
    action_->setObjectName(QStringLiteral("liveResultsAction"));
    action_->setCheckable(true);
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &TLiveResults::StartRun);

    // The worker reports on its own thread; the result is shown on the window's, and dropped with
    // this object if it is gone by then.
    worker_ = std::make_unique<TLiveWorker>([this](std::uint64_t Number, TLiveRunResult Result) {
        QMetaObject::invokeMethod(
            this, [this, Number, shown = ShownOf(Result)]() mutable { Show(Number, std::move(shown)); },
            Qt::QueuedConnection);
    });

    connect(&program_, &TProgramPage::ProgramEdited, this, &TLiveResults::Edited);
    connect(&program_, &TProgramPage::RunStarting, this, [this] {
        // The real run owns the window now: nothing of a live run may land under it.
        pause_.stop();
        worker_->Cancel();
        submitted_ = 0;
        answers_.clear();
    });
    connect(&program_, &TProgramPage::RunFinished, this, [this] {
        editedSinceRun_ = false;
        if (IsOn()) pause_.start();
    });

    bool on = true;
    try {
        on = TIniFile(iniFileName_.toStdString()).ReadInteger(SettingsSection, OnKey, 1) != 0;
    } catch (const std::exception&) {
        // a file that cannot be read leaves the option at its default
    }
    action_->setChecked(on);
    SetOn(on);
    connect(action_, &QAction::toggled, this, [this](bool On) {
        SetOn(On);
        try {
            TIniFile ini(iniFileName_.toStdString());
            ini.WriteString(SettingsSection, OnKey, On ? "1" : "0");
            ini.UpdateFile();
        } catch (const std::exception&) {
            // not worth a box: the option simply is not remembered
        }
    });
}

TLiveResults::~TLiveResults() = default;

bool TLiveResults::IsOn() const { return action_->isChecked(); }

void TLiveResults::NoteAnswer(const std::string& Answer) { answers_.push_back(Answer); }

void TLiveResults::SetOn(bool On) {
    program_.SetLiveValues(On);
    if (On) {
        Edited();
    } else {
        pause_.stop();
        worker_->Cancel();
        submitted_ = 0;
        emit StatusChanged(QString());
    }
}

void TLiveResults::Edited() {
    editedSinceRun_ = true;
    if (!IsOn()) return;
    pause_.start();  // a new keystroke starts the pause again
    worker_->Cancel();
    submitted_ = 0;
}

void TLiveResults::StartRun() {
    if (!IsOn()) return;
    if (interpreter_.Running()) return;  // the real run's end asks again
    TLiveRunInput input;
    // The text is taken as the editor holds it, which is quick; its lines get their CR LF on the
    // worker thread, as ProgramText gives them.
    input.MakeProgramText = [held = program_.ProgramTextAsHeld()] {
        if (held.isEmpty()) return std::string();
        QString text = held;
        text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        text += QStringLiteral("\r\n");
        return text.toStdString();
    };
    for (const std::string& name : calculator_.VariableNames())
        input.Variables.emplace_back(name, calculator_.GetVariable(name));
    for (int row = 0; row < record_.FieldCount(); ++row)
        input.Record.emplace_back(record_.FieldName(row).toStdString(), record_.FieldValue(row).toStdString());
    input.InputAnswers = answers_;
    input.DecimalSeparator = separator_;
    input.LowMargin = interpreter_.LowMargin;
    input.HighMargin = interpreter_.HighMargin;
    input.RepeatMark = interpreter_.RepeatMark;
    runMarksKept_ = !editedSinceRun_;
    submitted_ = worker_->Submit(std::move(input));
}

TLiveResults::TShown TLiveResults::ShownOf(const TLiveRunResult& Result) {
    TShown shown;
    shown.Values.reserve(static_cast<qsizetype>(Result.LineValues.size()));
    for (const auto& [line, value] : Result.LineValues) shown.Values.insert(line, QString::fromStdString(value));
    for (const auto& [line, message] : Result.SyntaxErrors) shown.Notes.append({line, QString::fromStdString(message)});
    switch (Result.End) {
        case TLiveRunResult::TEnd::Failed:
            shown.Notes.append({Result.EndLine, QString::fromStdString(Result.Message)});
            break;
        case TLiveRunResult::TEnd::Budget:
            shown.Notes.append({Result.EndLine, tr("live run stopped here after %1 lines").arg(Result.ExecutedLines)});
            break;
        case TLiveRunResult::TEnd::NoAnswer:
            shown.Notes.append({Result.EndLine, tr("live run stopped here: no answer for this input")});
            break;
        case TLiveRunResult::TEnd::Finished:
        case TLiveRunResult::TEnd::Cancelled: break;
    }
    shown.Status = tr("live: %1 lines in %2 ms").arg(Result.ExecutedLines).arg(Result.Milliseconds, 0, 'f', 0);
    return shown;
}

void TLiveResults::Show(std::uint64_t Number, TShown Values) {
    if (Number != submitted_ || !IsOn() || interpreter_.Running()) return;
    QHash<int, QString> shownBefore = program_.ShowLiveResults(std::move(Values.Values), Values.Notes, runMarksKept_);
    // Freeing 100,000 texts takes the window's thread longer than a frame: a pool's thread does it.
    if (shownBefore.size() > 1000) QThreadPool::globalInstance()->start([discarded = std::move(shownBefore)] {});
    emit StatusChanged(Values.Status);
    emit Shown();
}
