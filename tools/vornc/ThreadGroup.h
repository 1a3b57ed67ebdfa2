// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The threads of a batch's workers.
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace vornc {

// Threads started one at a time; an exception of any of them is raised again once all have ended.
class ThreadGroup {
public:
    explicit ThreadGroup(std::size_t most) : failures_(most) {}
    ~ThreadGroup() { JoinAll(); }
    template <typename Work>
    void Start(std::size_t i, Work work) {
        threads_.emplace_back([this, i, work] {
            try {
                work(i);
            } catch (...) {
                failures_[i] = std::current_exception();
            }
        });
    }
    void JoinAll() {
        for (std::thread& thread : threads_)
            if (thread.joinable()) thread.join();
    }
    void RethrowFailure() const {
        for (const std::exception_ptr& failure : failures_)
            if (failure) std::rethrow_exception(failure);
    }

private:
    std::vector<std::exception_ptr> failures_;
    std::vector<std::thread> threads_;
};

}  // namespace vornc
