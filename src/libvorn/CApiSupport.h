// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every function of the C API shares: the handles' contents, the thread's last message, and
// the guard that turns every exception into a status.
#include <string>
#include <vector>

#include "ErrorTranslation.h"
#include "vorn/vorn.h"
#include "vorn/vorn.hpp"

struct vorn_calculator {
    vorn::api::Calculator calculator;
    std::vector<std::string> names;  // the last vorn_variable_names
};
struct vorn_expression {
    vorn::api::Expression expression;
};
struct vorn_program {
    vorn::api::Program program;
};
struct vorn_outcome {
    vorn::api::ProgramOutcome outcome;
};
struct vorn_text {
    std::string text;
};

namespace vorn::api {

// Keeps the message of a failure for vorn_last_error; never raises.
int Fail(int status, std::string_view message) noexcept;
int FailInvalid(const char* what) noexcept;
void ClearLastError() noexcept;

// Runs body; its exceptions become the status and the message.
template <typename Body>
int Guarded(Body body) noexcept {
    try {
        ClearLastError();
        body();
        return VORN_OK;
    } catch (...) {
        std::string message;
        const ErrorCode code = CodeOf(std::current_exception(), &message);
        return Fail(static_cast<int>(code), message);
    }
}

}  // namespace vorn::api
