// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calculator as Python holds it: the library's calculator and the lock that keeps two Python
// threads off it at once. A bulk evaluation and a program run let go of the interpreter lock while
// they work, so without this lock another thread could change a variable under them.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include <vorn/vorn.hpp>

namespace vorn::python {

struct CalculatorBox {
    api::Calculator calculator;
    std::mutex busy;
    // The thread that holds busy, for a call made while it holds it: Python code run from within a
    // program run (a signal handler) would otherwise wait for itself.
    std::atomic<std::thread::id> holder{};
};
using SharedCalculator = std::shared_ptr<CalculatorBox>;

// Raises RuntimeError when this thread holds the calculator already (see holder).
void RefuseCallFromWithin(const CalculatorBox& box);

// Holds the calculator's lock; waits for it without the interpreter lock, so that the thread that
// holds it can finish (it may need the interpreter lock to end).
class CalculatorLock {
public:
    explicit CalculatorLock(CalculatorBox& box);
    ~CalculatorLock() {
        box_.holder.store(std::thread::id());
        box_.busy.unlock();
    }
    CalculatorLock(const CalculatorLock&) = delete;
    CalculatorLock& operator=(const CalculatorLock&) = delete;

private:
    CalculatorBox& box_;
};

// Holds the calculator's lock where the interpreter lock is already released (a bulk call, a run),
// after RefuseCallFromWithin while the interpreter lock was still held.
class ReleasedCalculatorLock {
public:
    explicit ReleasedCalculatorLock(CalculatorBox& box) : box_(box) {
        box_.busy.lock();
        box_.holder.store(std::this_thread::get_id());
    }
    ~ReleasedCalculatorLock() {
        box_.holder.store(std::thread::id());
        box_.busy.unlock();
    }
    ReleasedCalculatorLock(const ReleasedCalculatorLock&) = delete;
    ReleasedCalculatorLock& operator=(const ReleasedCalculatorLock&) = delete;

private:
    CalculatorBox& box_;
};

}  // namespace vorn::python
