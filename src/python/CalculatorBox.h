// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calculator as Python holds it: the library's calculator and the lock that keeps two Python
// threads off it at once. A bulk evaluation and a program run let go of the interpreter lock while
// they work, so without this lock another thread could change a variable under them.
#include <memory>
#include <mutex>

#include <vorn/vorn.hpp>

namespace vorn::python {

struct CalculatorBox {
    api::Calculator calculator;
    std::mutex busy;
};
using SharedCalculator = std::shared_ptr<CalculatorBox>;

// Holds the calculator's lock; waits for it without the interpreter lock, so that the thread that
// holds it can finish (it may need the interpreter lock to end).
class CalculatorLock {
public:
    explicit CalculatorLock(CalculatorBox& box);
    ~CalculatorLock() { box_.busy.unlock(); }
    CalculatorLock(const CalculatorLock&) = delete;
    CalculatorLock& operator=(const CalculatorLock&) = delete;

private:
    CalculatorBox& box_;
};

}  // namespace vorn::python
