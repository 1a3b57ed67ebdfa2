// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/RowArena.h"

namespace vorn {

void* RowArena::Allocate(std::size_t Size) {
    const std::size_t room = (Size + 7) & ~std::size_t(7);
    if (room > left_) {
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(ChunkBytes));
        char* start = chunks_.back().get();
        // new[] gives at least 8-byte alignment; the blocks start 4 bytes past it.
        const std::size_t skip = (4 - reinterpret_cast<std::uintptr_t>(start)) & 7;
        next_ = start + skip;
        left_ = ChunkBytes - skip - 4;  // the last block may end 4 bytes short of the next multiple of 8
    }
    void* block = next_;
    next_ += room;
    left_ -= room;
    return block;
}

void RowArena::Clear() noexcept {
    chunks_.clear();
    next_ = nullptr;
    left_ = 0;
}

}  // namespace vorn
