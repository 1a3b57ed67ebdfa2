// SPDX-License-Identifier: GPL-3.0-or-later
#include "live_results/LiveWorker.h"

// Passes runs from the caller's thread to the worker thread through one slot guarded by the mutex.
// Submit and Cancel raise newest_, and a run counts as current only while its number equals it, so
// raising the count is what cancels a run.
TLiveWorker::TLiveWorker(TDone Done) : done_(std::move(Done)), thread_([this] { Work(); }) {}

TLiveWorker::~TLiveWorker() {
    {
        const std::lock_guard lock(mutex_);
        quitting_ = true;
        waiting_.reset();
    }
    // Makes wanted() false for a run going on, so join need not wait for its whole budget.
    newest_.fetch_add(1);
    wake_.notify_one();
    thread_.join();
}

std::uint64_t TLiveWorker::Submit(TLiveRunInput Input) {
    std::uint64_t number;
    {
        const std::lock_guard lock(mutex_);
        number = newest_.fetch_add(1) + 1;
        waiting_ = std::move(Input);
        waitingNumber_ = number;
    }
    wake_.notify_one();
    return number;
}

void TLiveWorker::Cancel() {
    const std::lock_guard lock(mutex_);
    waiting_.reset();
    newest_.fetch_add(1);
}

void TLiveWorker::Work() {
    for (;;) {
        TLiveRunInput input;
        std::uint64_t number;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quitting_ || waiting_.has_value(); });
            if (quitting_) return;
            input = std::move(*waiting_);
            waiting_.reset();
            number = waitingNumber_;
        }
        const auto wanted = [this, number] { return newest_.load(std::memory_order_relaxed) == number; };
        TLiveRunResult result = RunLive(input, wanted);
        // Asked again because a Submit or Cancel may come after the run's last check.
        if (result.End != TLiveRunResult::TEnd::Cancelled && wanted()) done_(number, std::move(result));
    }
}
