// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Room for the row blocks a table file's reader stores, cut from large chunks. malloc gives a block of
// 25 bytes a chunk of 48, with its own 8-byte header: for the short rows of a long table that is more
// than the row's texts. Here a block takes its size rounded up to 8 bytes, and no header.
// A block of the arena lies 4 bytes past a multiple of 8, an address malloc never returns, so that a
// row can tell that its block is the arena's and must not be freed or resized. The arena frees its
// chunks when it ends: it must outlive the rows that use it (the table owns both).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

class RowArena {
public:
    // Blocks larger than this are left to malloc.
    static constexpr std::size_t MaxBlockBytes = 2048;

    RowArena() = default;
    // A moved-from arena is empty: none of its room is handed out again.
    RowArena(RowArena&& Other) noexcept { *this = std::move(Other); }
    RowArena& operator=(RowArena&& Other) noexcept {
        if (this != &Other) {
            chunks_ = std::move(Other.chunks_);
            next_ = std::exchange(Other.next_, nullptr);
            left_ = std::exchange(Other.left_, 0);
            held_ = std::exchange(Other.held_, 0);
            Other.chunks_.clear();
        }
        return *this;
    }
    // A copy of a table copies its rows into blocks of their own: the copy's arena starts empty.
    RowArena(const RowArena&) noexcept {}
    RowArena& operator=(const RowArena& Other) noexcept {
        if (this != &Other) Clear();  // the rows that used this one are being replaced
        return *this;
    }

    // Room for Size bytes (at most MaxBlockBytes), aligned for 4-byte words.
    void* Allocate(std::size_t Size);
    static bool Holds(const void* Block) noexcept { return (reinterpret_cast<std::uintptr_t>(Block) & 7) == 4; }
    // The chunks' bytes.
    std::size_t HeldBytes() const noexcept { return held_; }
    void Clear() noexcept;

private:
    // The first chunk is small, for the many small tables; each next one twice the last, up to 1 MiB.
    static constexpr std::size_t FirstChunkBytes = 1 << 16;
    static constexpr std::size_t LargestChunkBytes = 1 << 20;
    // Chunks are mapped pages of their own: a freed arena goes back to the system at once, never
    // left as a hole in malloc's heap.
    struct Unmap {
        std::size_t Bytes = 0;
        void operator()(char* Chunk) const noexcept;
    };
    std::vector<std::unique_ptr<char, Unmap>> chunks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t held_ = 0;
};

}  // namespace vorn
