// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes in a block from malloc: their owner can hand the block on, and the taker can resize it with
// realloc, which grows or shrinks a large block without copying it.
#include <cstdlib>
#include <memory>

namespace vorn {

struct FreeHeapBytes {
    void operator()(char* Bytes) const noexcept { std::free(Bytes); }
};
using HeapBytes = std::unique_ptr<char, FreeHeapBytes>;

}  // namespace vorn
