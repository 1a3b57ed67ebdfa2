// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Live results in the window: once typing pauses, the editor's text runs on a worker thread with a
// copy of what it can reach (the variables the last run left, the Record page's record, the answers
// the last run's INPUT lines got) and its values are shown beside the lines. The window never waits
// for it; an edit greys the values shown until the newer ones come, and cancels a run that is on
// its way. The real run is not touched: while it goes on no live run starts.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "live_results/LiveRun.h"

class QAction;
class TLiveWorker;
class TProgramPage;
class TRecordPage;

namespace vorn {
class Interpreter;
class TkwCalc;
}  // namespace vorn

class TLiveResults : public QObject {
    Q_OBJECT

public:
    TLiveResults(TProgramPage& Program, TRecordPage& Record, vorn::TkwCalc& Calculator, vorn::Interpreter& Interpreter,
                 char DecimalSeparator, QString IniFileName, QObject* Parent);
    ~TLiveResults() override;

    // View > Live Results, checked as the INI file remembers (on when it says nothing).
    QAction* Action() const { return action_; }
    bool IsOn() const;

    // An answer the real run's input dialog gave.
    void NoteAnswer(const std::string& Answer);

    // How long typing must pause before a live run starts.
    static constexpr int PauseMilliseconds = 150;

signals:
    // "live: N lines in T ms", or the empty text when live results are off.
    void StatusChanged(const QString& Text);
    // The values of a live run were drawn.
    void Shown();

private:
    void SetOn(bool On);
    void Edited();
    void StartRun();
    // What a result shows, made on the worker thread so that the window only swaps it in.
    struct TShown {
        QHash<int, QString> Values;
        QList<std::pair<int, QString>> Notes;
        QString Status;
    };
    static TShown ShownOf(const TLiveRunResult& Result);
    void Show(std::uint64_t Number, TShown Values);

    TProgramPage& program_;
    TRecordPage& record_;
    vorn::TkwCalc& calculator_;
    vorn::Interpreter& interpreter_;
    char separator_;
    QString iniFileName_;
    QAction* action_ = nullptr;
    QTimer pause_;
    std::vector<std::string> answers_;     // of the last real run, in order
    std::uint64_t submitted_ = 0;          // the number of the newest live run asked for
    bool editedSinceRun_ = true;           // the marks the real run left no longer apply
    bool runMarksKept_ = false;            // the newest live run came after a real run and no edit
    std::unique_ptr<TLiveWorker> worker_;  // last: its thread ends before the rest goes
};
