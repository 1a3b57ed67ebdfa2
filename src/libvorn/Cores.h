// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the public handles hold: the engine's calculator, and a compiled text with the handle that
// evaluates it without a lookup.
#include <cstdint>
#include <memory>
#include <string>

#include "calc/CalculatorComponent.h"
#include "vorn/vorn.hpp"

namespace vorn::api {

struct CalculatorCore {
    TkwCalc calc;
};

// A fresh calculator holding the variables, values and number format of another.
std::shared_ptr<CalculatorCore> CopyCalculator(const TkwCalc& source);

struct ExpressionCore {
    std::shared_ptr<CalculatorCore> owner;
    std::string text;
    TKeptExpression kept;
    TEvaluatorStore store;
    TEvaluator handle;
    std::uint64_t handleGeneration = 0;
    bool handleTaken = false;
    // The calculator's lookup generation, read in place: the check of every evaluation.
    const std::uint64_t* liveGeneration = nullptr;

    // Compiles the text (again, after the calculator's lookups changed) and takes its handle;
    // raises the engine's compilation error as the library's.
    void TakeHandle();
    // The value; raises the engine's own exceptions, which the caller translates.
    double EngineValue() {
        if (!handleTaken || handleGeneration != *liveGeneration) [[unlikely]] {
            if (text.empty()) return 0;
            TakeHandle();
        }
        return handle.Value();
    }
};

}  // namespace vorn::api
