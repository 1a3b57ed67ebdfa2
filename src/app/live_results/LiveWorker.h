// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread live runs go on. It holds at most one run waiting: a newer one replaces it and
// cancels the one running, so the thread is always at work on the newest text or idle.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "live_results/LiveRun.h"

class TLiveWorker {
public:
    // Called on the worker thread with the run's number and its result; never for a cancelled run.
    using TDone = std::function<void(std::uint64_t Number, TLiveRunResult Result)>;

    explicit TLiveWorker(TDone Done);
    TLiveWorker(const TLiveWorker&) = delete;
    TLiveWorker& operator=(const TLiveWorker&) = delete;
    // Cancels the run going on and waits for the thread to end.
    ~TLiveWorker();

    // Gives the run its number, which a later Submit or Cancel makes out of date.
    std::uint64_t Submit(TLiveRunInput Input);
    // Nothing submitted so far is run or reported any more.
    void Cancel();

private:
    void Work();

    TDone done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<TLiveRunInput> waiting_;
    std::uint64_t waitingNumber_ = 0;
    bool quitting_ = false;
    std::atomic<std::uint64_t> newest_{0};
    std::thread thread_;  // last: started once everything it reads is there
};
