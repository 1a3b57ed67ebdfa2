// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/RowArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace vorn {

// Blocks are cut one after another from the newest mapped chunk; when one doesn't fit, the rest of
// that chunk is given up and another is mapped.
void* RowArena::Allocate(std::size_t Size) {
    // 25 bytes take 32: whole steps of 8 keep next_ at the offset Holds tests.
    const std::size_t room = (Size + 7) & ~std::size_t(7);
    if (room > left_) {
        const std::size_t bytes = chunks_.empty() ? FirstChunkBytes
                                                  : std::min(chunks_.back().get_deleter().Bytes * 2, LargestChunkBytes);
        void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        chunks_.emplace_back(static_cast<char*>(mapped), Unmap{bytes});
        held_ += bytes;
        // A chunk starts on a page; its blocks start 4 bytes past a multiple of 8.
        next_ = chunks_.back().get() + 4;
        // Less the 4 bytes skipped in front and 4 at the end, too few for a step.
        left_ = bytes - 8;
    }
    void* block = next_;
    next_ += room;
    left_ -= room;
    return block;
}

void RowArena::Unmap::operator()(char* Chunk) const noexcept { ::munmap(Chunk, Bytes); }

void RowArena::Clear() noexcept {
    // Unmaps every chunk, so no block handed out earlier may be used after this.
    chunks_.clear();
    next_ = nullptr;
    left_ = 0;
    held_ = 0;
}

}  // namespace vorn
