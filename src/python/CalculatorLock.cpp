// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalculatorBox.h"

#include <stdexcept>

#include <pybind11/pybind11.h>

namespace vorn::python {

// Takes a calculator's lock for a binding: a free one without giving up the interpreter lock,
// otherwise after the holder check and a wait with the interpreter lock released. The holder is
// recorded only once busy is owned.
void RefuseCallFromWithin(const CalculatorBox& box) {
    if (box.holder.load() == std::this_thread::get_id()) {
        throw std::runtime_error("the calculator is in use by the call this one was made from");
    }
}

CalculatorLock::CalculatorLock(CalculatorBox& box) : box_(box) {
    if (!box_.busy.try_lock()) {
        RefuseCallFromWithin(box_);
        pybind11::gil_scoped_release waiting;
        box_.busy.lock();
    }
    box_.holder.store(std::this_thread::get_id());
}

}  // namespace vorn::python
