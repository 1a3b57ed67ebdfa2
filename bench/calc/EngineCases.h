// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The expressions the engine is timed on beside muparser, each in both engines' words: the
// engine's own benchmark and the library's API benchmark time the same ones.
#include <cstddef>
#include <string>

namespace vorn::bench {

inline const std::string& SumOfTwenty() {
    static const std::string text = [] {
        std::string sum = "X";
        for (int i = 1; i < 20; ++i) sum += "+X";
        return sum;
    }();
    return text;
}

struct EngineCase {
    const char* vorn;
    const char* muparser;
};

inline const EngineCase* EngineCases() {
    static const EngineCase cases[] = {
        {"X+Y", "X+Y"},
        {"SIN(X)+COS(Y)*2-X/3", "sin(X)+cos(Y)*2-X/3"},
        {"((X+1)*(Y-2)/(X*Y+3))^2", "((X+1)*(Y-2)/(X*Y+3))^2"},
        {SumOfTwenty().c_str(), SumOfTwenty().c_str()},
        // operations over numbers alone, which both engines compute once
        {"X*(2*PI/360)+SQRT(2)/2-COS(0.5)", "X*(2*_pi/360)+sqrt(2)/2-cos(0.5)"},
    };
    return cases;
}
inline constexpr int EngineCaseCount = 5;

}  // namespace vorn::bench
