// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ProgramDebugger.h"

#include <QEventLoop>
#include <algorithm>
#include <cmath>

#include "program_page/ProgramPage.h"
#include "variables_pane/VariablesPane.h"

namespace {
// NaN is unequal even to itself, so without the second test a variable that stays NaN would be
// highlighted as changed at every refresh.
bool SameValue(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }
}  // namespace

// The page's signals drive the work: RunStarting clears old values and chooses whether to watch,
// RunFinished shows the results, and a breakpoint changed in mid-run takes effect at once.
TProgramDebugger::TProgramDebugger(vorn::Interpreter& Interpreter, vorn::TkwCalc& Calculator, TProgramPage& Program,
                                   TVariablesPane& Variables, QObject* Parent)
    : QObject(Parent),
      interpreter_(Interpreter),
      calculator_(Calculator),
      program_(Program),
      variables_(Variables),
      debugging_(Interpreter, Calculator) {
    setObjectName(QStringLiteral("programDebugger"));
    debugging_.SetListener(this);
    connect(&program_, &TProgramPage::RunStarting, this, &TProgramDebugger::PrepareRun);
    connect(&program_, &TProgramPage::RunFinished, this, &TProgramDebugger::FinishRun);
    connect(&program_, &TProgramPage::BreakpointsChanged, this, [this] {
        SyncBreakpoints();
        if (Running()) ChooseAttachment();
    });
    connect(&variables_, &TVariablesPane::ValueEdited, this, &TProgramDebugger::EditVariable);
    program_.SetHoverText([this](const QString& Word) { return HoverText(Word); });
}

TProgramDebugger::~TProgramDebugger() {
    // The hover function captures this object and the page is only referenced, so it is taken back
    // before the members go.
    program_.SetHoverText(nullptr);
    debugging_.Detach();
    debugging_.SetListener(nullptr);
}

void TProgramDebugger::SetStatusBar(std::function<QString()> Read, std::function<void(const QString&)> Write) {
    readStatus_ = std::move(Read);
    writeStatus_ = std::move(Write);
}

bool TProgramDebugger::Running() const { return interpreter_.Running(); }

void TProgramDebugger::ToggleBreakpoint() { program_.ToggleBreakpointAtCaret(); }

void TProgramDebugger::Step() {
    // The request is made before GoOn, because ChooseAttachment asks Stepping() to decide whether
    // the run is watched at all.
    debugging_.Step();
    GoOn();
}

void TProgramDebugger::RunToCursor() {
    debugging_.RunToLine(program_.CaretLine());
    GoOn();
}

void TProgramDebugger::GoOn() {
    if (IsPaused())
        Resume();
    else if (Running())
        ChooseAttachment();
    else
        program_.RunProgram();
}

void TProgramDebugger::Continue() {
    if (!IsPaused()) return;
    debugging_.Continue();
    Resume();
}

bool TProgramDebugger::StopIfPaused() {
    if (!IsPaused()) return false;
    // Stop is asked for before the loop is left, since the run goes on as soon as Paused returns.
    debugging_.Stop();
    Resume();
    return true;
}

void TProgramDebugger::Resume() {
    // This only asks the loop to end: IsPaused stays true until control is back in Paused, which
    // does the tidying.
    if (loop_) loop_->quit();
}

void TProgramDebugger::SetValuesBesideLines(bool On) {
    valuesBesideLines_ = On;
    program_.SetValuesBesideLines(On);
    // Stored fills the map whatever this option says, so values gathered while the run was watched
    // for another reason appear at once.
    if (On) ShowLineValues();
    if (Running()) ChooseAttachment();
}

void TProgramDebugger::SetVariablesShown(bool On) {
    variablesShown_ = On;
    // While a run is going on unpaused the pane is left alone; the next pause or the end of the
    // run fills it.
    if (On && (!Running() || IsPaused())) RefreshVariables();
    if (Running()) ChooseAttachment();
}

void TProgramDebugger::SyncBreakpoints() {
    debugging_.ClearBreakpoints();
    for (int line : program_.BreakpointLines()) debugging_.SetBreakpoint(line, true);
}

// A run is watched only when something asks for it; otherwise it runs as if there were no
// debugger at all.
void TProgramDebugger::ChooseAttachment() {
    // Lines count from 0, so a run-to target of 0 is the first line and a negative one means none.
    const bool watched = !debugging_.Breakpoints().empty() || debugging_.Stepping() ||
                         debugging_.RunToTarget() >= 0 || valuesBesideLines_ || variablesShown_;
    if (watched)
        debugging_.Attach();
    else
        debugging_.Detach();
}

void TProgramDebugger::PrepareRun() {
    // Lines the new run never reaches would otherwise keep showing values of the run before.
    lineValues_.clear();
    program_.ClearLineValues();
    SyncBreakpoints();
    ChooseAttachment();
}

void TProgramDebugger::FinishRun() {
    debugging_.Continue();  // a step or a run-to line left over does not reach the next run
    program_.ShowPausedLine(-1);
    ShowLineValues();
    // A hidden pane is filled when it is shown.
    if (variablesShown_) RefreshVariables();
}

void TProgramDebugger::Paused(int Line) {
    const QString status = readStatus_ ? readStatus_() : QString();
    program_.ShowPausedLine(Line);
    if (writeStatus_) writeStatus_(tr("paused at line %1").arg(Line + 1));
    ShowLineValues();
    if (variablesShown_) RefreshVariables();
    variables_.SetEditable(true);

    QEventLoop loop;
    // IsPaused goes by this pointer, so it is set before the notice and before the window takes
    // input again. It is cleared right after exec, as the loop is a local that dies with this
    // call.
    loop_ = &loop;
    if (pauseNotice_) pauseNotice_(true);
    loop.exec();
    loop_ = nullptr;
    if (pauseNotice_) pauseNotice_(false);

    variables_.SetEditable(false);
    program_.ShowPausedLine(-1);
    if (writeStatus_) writeStatus_(status);
}

// A line that runs repeatedly keeps only its latest value; nothing is drawn here, only at a pause
// or the end.
void TProgramDebugger::Stored(int Line, const std::string&, long double Value) { lineValues_[Line] = Value; }

void TProgramDebugger::ShowLineValues() {
    if (!valuesBesideLines_) return;
    for (const auto& [line, value] : lineValues_)
        program_.SetLineValue(line, QString::fromStdString(interpreter_.FormatNumber(value)));
}

void TProgramDebugger::RefreshVariables() {
    std::vector<std::pair<QString, QString>> rows;
    QSet<QString> changed;
    std::map<std::string, double> values;
    for (const std::string& name : calculator_.VariableNames()) {
        const auto value = static_cast<double>(calculator_.GetVariable(name));
        values.emplace(name, value);
        const QString shownName = QString::fromStdString(name);
        rows.emplace_back(shownName, QString::fromStdString(interpreter_.FormatNumber(value)));
        // With A going from 1 to 2, B staying 5 and C new, A and C are highlighted. The comparison
        // is in double, so a smaller long double difference does not count.
        const auto before = shownValues_.find(name);
        if (before == shownValues_.end() || !SameValue(before->second, value)) changed.insert(shownName);
    }
    // The first showing has nothing to compare with.
    if (shownValues_.empty()) changed.clear();
    shownValues_ = std::move(values);
    shownChanged_ = changed;
    variables_.ShowVariables(rows, changed);
}

void TProgramDebugger::EditVariable(const QString& Name, const QString& Text) {
    if (!IsPaused()) return;
    const std::string refusal = debugging_.SetVariableText(Name.toStdString(), Text.toStdString());
    if (!refusal.empty()) {
        if (writeStatus_) writeStatus_(QString::fromStdString(refusal));
        return;
    }
    // The typed value is shown as the variable now holds it; it is not a change of the run's.
    const std::string name = Name.toStdString();
    // If 7 is typed over 3, the next refresh compares with 7 and so does not highlight the edit,
    // while shownChanged_ keeps the highlights already there.
    shownValues_[name] = static_cast<double>(calculator_.GetVariable(name));
    std::vector<std::pair<QString, QString>> rows;
    for (const std::string& each : calculator_.VariableNames())
        rows.emplace_back(QString::fromStdString(each),
                          QString::fromStdString(interpreter_.FormatNumber(calculator_.GetVariable(each))));
    variables_.ShowVariables(rows, shownChanged_);
}

QString TProgramDebugger::HoverText(const QString& Word) const {
    if (!IsPaused() || Word.isEmpty() || Word[0].isDigit()) return {};
    const std::string name = Word.toUpper().toStdString();
    const std::vector<std::string> names = calculator_.VariableNames();
    // The binary search relies on VariableNames giving its names in ascending order. The word was
    // put in upper case first, so "abc" finds ABC.
    if (!std::binary_search(names.begin(), names.end(), name)) return {};
    return QString::fromStdString(name + " = " + interpreter_.FormatNumber(calculator_.GetVariable(name)));
}
