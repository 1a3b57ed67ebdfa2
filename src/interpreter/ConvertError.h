// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error of the number conversions: a text that is not a number, or a number out of range.
#include "calc/Exceptions.h"

namespace vorn {

class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

}  // namespace vorn
