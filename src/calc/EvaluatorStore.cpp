// SPDX-License-Identifier: GPL-3.0-or-later
#include "EvaluatorStore.h"

#include <algorithm>

namespace vorn {

// Hands out runs of steps from equal-sized blocks and counts them against a limit; Reset frees the
// blocks, ending every pointer Room gave.
TEvaluatorStore::TEvaluatorStore() : blocks_(std::make_unique<Blocks>()) { blocks_->Reset(0); }
TEvaluatorStore::~TEvaluatorStore() = default;

void TEvaluatorStore::Reset(std::size_t handles) { blocks_->Reset(handles); }
bool TEvaluatorStore::Full() const { return blocks_->Full(); }

void TEvaluatorStore::Blocks::Reset(std::size_t handles) {
    blocks.clear();
    // For 100 handles a block has 800 steps and the limit is 3200.
    blockSize = std::clamp<std::size_t>(handles * longestCopied, 64, 4096);
    // Counts as a full block, so the first Room allocates before blocks.back() is read.
    used = blockSize;
    held = 0;
    // Twice what every handle's longest copy takes, so emptying it cannot come round again soon.
    limit = 2 * (handles * longestCopied + blockSize);
}

calc::ProgramStep* TEvaluatorStore::Blocks::Room(std::size_t count) {
    // A tail too short for count stays unused and is not added to held.
    if (used + count > blockSize) {
        blocks.push_back(std::make_unique<calc::ProgramStep[]>(blockSize));
        used = 0;
    }
    calc::ProgramStep* room = blocks.back().get() + used;
    used += count;
    held += count;
    return room;
}

}  // namespace vorn
