// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stopwatch that times a run, on the monotonic clock of the highest resolution there is.
#include <chrono>

class TStopwatch {
public:
    using Clock = std::conditional_t<std::chrono::high_resolution_clock::is_steady,
                                     std::chrono::high_resolution_clock, std::chrono::steady_clock>;

    void Start() { start_ = stop_ = Clock::now(); }
    void Stop() { stop_ = Clock::now(); }
    // Seconds between Start and Stop, in extended precision.
    long double ElapsedSeconds() const {
        return std::chrono::duration<long double>(stop_ - start_).count();
    }

private:
    Clock::time_point start_{};
    Clock::time_point stop_{};
};
