// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status bar's panel for a run in progress: the time since the run began and the lines it has
// executed, the time of pauses left out. Shown while a run goes on and, with the exact count, after it until the next
// run.
#include <QLabel>
#include <cstdint>

#include "platform/Stopwatch.h"

class TRunProgressPanel : public QLabel {
    Q_OBJECT

public:
    explicit TRunProgressPanel(QWidget* Parent);

    void Start();
    void Update(std::int64_t ExecutedLines);
    void Finish(std::int64_t ExecutedLines);
    // A paused run: the clock stands still until it goes on.
    void Pause();
    void Resume();

    // As wide as its text: a label's own hint follows the face's average character, which some
    // faces report very wide, and would widen the window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    TStopwatch clock_;
};
