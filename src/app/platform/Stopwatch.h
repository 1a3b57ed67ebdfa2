// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stopwatch that times a run, on the monotonic clock of the highest resolution there is.
#include <chrono>
#include <optional>

class TStopwatch {
public:
    using Clock = std::conditional_t<std::chrono::high_resolution_clock::is_steady,
                                     std::chrono::high_resolution_clock, std::chrono::steady_clock>;

    void Start() {
        start_ = stop_ = Clock::now();
        paused_ = {};
        pausedSince_.reset();
    }
    void Stop() {
        Resume();
        stop_ = Clock::now();
    }
    // The time between Pause and Resume is not counted.
    void Pause() {
        if (!pausedSince_) pausedSince_ = Clock::now();
    }
    void Resume() {
        if (!pausedSince_) return;
        paused_ += Clock::now() - *pausedSince_;
        pausedSince_.reset();
    }
    // Seconds between Start and Stop, in extended precision.
    long double ElapsedSeconds() const { return std::chrono::duration<long double>(stop_ - start_ - paused_).count(); }

    // Seconds counted from Start to now, a pause going on left out; for a clock that runs.
    long double SecondsSoFar() const {
        const Clock::time_point now = pausedSince_ ? *pausedSince_ : Clock::now();
        return std::chrono::duration<long double>(now - start_ - paused_).count();
    }

private:
    Clock::time_point start_{};
    Clock::time_point stop_{};
    Clock::duration paused_{};
    std::optional<Clock::time_point> pausedSince_;
};
