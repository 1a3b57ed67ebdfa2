// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Debugging in the window: the breakpoints of the Program page's editor, Step, Run to Cursor,
// Continue and Stop while paused, the variables pane and the values beside the lines. A paused
// run waits in an event loop of its own, as the input dialog waits, so the window stays usable.
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "interpreter/Debugging.h"

class QEventLoop;
class TProgramPage;
class TVariablesPane;

class TProgramDebugger : public QObject, public vorn::DebugListener {
    Q_OBJECT

public:
    TProgramDebugger(vorn::Interpreter& Interpreter, vorn::TkwCalc& Calculator, TProgramPage& Program,
                     TVariablesPane& Variables, QObject* Parent);
    ~TProgramDebugger() override;

    // The status bar, written when a run pauses and given back its text when it goes on.
    void SetStatusBar(std::function<QString()> Read, std::function<void(const QString&)> Write);
    // Told true when a run pauses and false when it goes on, so Run (F9) can continue it.
    void SetPauseNotice(std::function<void(bool)> Notice) { pauseNotice_ = std::move(Notice); }

    bool IsPaused() const { return loop_ != nullptr; }
    int PausedLine() const { return debugging_.PausedLine(); }

    // F5: a breakpoint on the caret's line set or cleared.
    void ToggleBreakpoint();
    // F8: one line and pause again; a program that is not running starts paused at its first line.
    void Step();
    // F4: on to the caret's line; a program that is not running starts and runs to it.
    void RunToCursor();
    // F9 while paused: on to the next breakpoint or the end.
    void Continue();
    // Ctrl+F9 while paused: the run ends before the paused line. False when no run is paused.
    bool StopIfPaused();

    // Whether runs keep the values beside the lines and the pane up to date; either watches them.
    void SetValuesBesideLines(bool On);
    bool ValuesBesideLines() const { return valuesBesideLines_; }
    void SetVariablesShown(bool On);

    // Shows every variable in the pane, highlighting those changed since it was last shown.
    void RefreshVariables();

    void Paused(int Line) override;
    void Stored(int Line, const std::string& Name, long double Value) override;

private:
    void PrepareRun();
    void FinishRun();
    void SyncBreakpoints();
    void ChooseAttachment();
    void ShowLineValues();
    void EditVariable(const QString& Name, const QString& Text);
    QString HoverText(const QString& Word) const;
    bool Running() const;
    void Resume();
    // After a Step or Run to Cursor was asked for: a paused run resumes, a running one is watched
    // from now on, and a program that is not running starts.
    void GoOn();

    vorn::Interpreter& interpreter_;
    vorn::TkwCalc& calculator_;
    TProgramPage& program_;
    TVariablesPane& variables_;
    vorn::Debugging debugging_;
    std::function<QString()> readStatus_;
    std::function<void(const QString&)> writeStatus_;
    std::function<void(bool)> pauseNotice_;
    QEventLoop* loop_ = nullptr;
    bool valuesBesideLines_ = false;
    bool variablesShown_ = false;
    // The value each line stored the last time it ran in this run, by line.
    std::map<int, long double> lineValues_;
    // The values as the pane last showed them, by name.
    std::map<std::string, double> shownValues_;
    QSet<QString> shownChanged_;
};
