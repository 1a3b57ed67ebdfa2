// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an evaluator store holds: blocks that never move, where the steps of short forms are
// copied one after another, so that a copy stays where it is until the store is emptied. A chain
// never spans two blocks.
#include <cstddef>
#include <memory>
#include <vector>

#include "CalculatorComponent.h"
#include "EvaluationProgram.h"

namespace vorn {

struct TEvaluatorStore::Blocks {
    static constexpr std::size_t longestCopied = 8;  // longer chains run where their form keeps them
    void Reset(std::size_t handles);
    // Room for count (at most longestCopied) steps one after another.
    calc::ProgramStep* Room(std::size_t count);
    bool Full() const { return held > limit; }

    std::vector<std::unique_ptr<calc::ProgramStep[]>> blocks;
    std::size_t blockSize = 64, used = 64, held = 0, limit = 0;
};

}  // namespace vorn
