// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalculatorBox.h"

#include <pybind11/pybind11.h>

namespace vorn::python {

CalculatorLock::CalculatorLock(CalculatorBox& box) : box_(box) {
    if (box_.busy.try_lock()) {
        return;
    }
    pybind11::gil_scoped_release waiting;
    box_.busy.lock();
}

}  // namespace vorn::python
