// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers of one compilation's tests, by key: an open-addressing table of plain arrays, so an
// answer costs 12 bytes and a fraction of that again in free slots, where a node-based map takes
// about 40. Deeply nested texts keep one answer per level, so this decides their memory.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace vorn::calc {

class AnswerTable {
public:
    // The answer kept under the key, or nullptr. No key may be all ones.
    const std::int32_t* Find(std::uint64_t key) const {
        if (capacity_ == 0) return nullptr;
        const std::uint64_t stored = key + 1;
        for (std::size_t slot = Slot(key);; slot = (slot + 1) & (capacity_ - 1)) {
            if (keys_[slot] == stored) return &values_[slot];
            if (keys_[slot] == empty) return nullptr;
        }
    }

    // Keeps the answer of a key not kept yet.
    void Add(std::uint64_t key, std::int32_t value) {
        if ((size_ + 1) * 4 > capacity_ * 3) Resize(capacity_ == 0 ? 64 : capacity_ * 2);
        Place(key, value);
    }

    // Makes room for about that many answers at once, so the table does not pass through the
    // smaller sizes, each of which holds the old and the new arrays while it moves.
    void Reserve(std::size_t answers) {
        std::size_t capacity = 64;
        while (capacity * 3 < answers * 4) capacity *= 2;
        if (capacity > capacity_) Resize(capacity);
    }

    std::size_t Size() const { return size_; }

private:
    // Keys are kept plus one, so the zero of fresh memory marks a free slot: a large table is
    // not touched, nor counted as resident, where no answer lands.
    static constexpr std::uint64_t empty = 0;
    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };
    template <class T>
    static std::unique_ptr<T[], Free> Zeroed(std::size_t count) {
        void* memory = std::calloc(count, sizeof(T));
        if (!memory) throw std::bad_alloc();
        return std::unique_ptr<T[], Free>(static_cast<T*>(memory));
    }

    std::size_t Slot(std::uint64_t key) const {
        key ^= key >> 31;
        key *= 0x9E3779B97F4A7C15ULL;
        key ^= key >> 29;
        return static_cast<std::size_t>(key) & (capacity_ - 1);
    }

    void Place(std::uint64_t key, std::int32_t value) {
        std::size_t slot = Slot(key);
        while (keys_[slot] != empty) slot = (slot + 1) & (capacity_ - 1);
        keys_[slot] = key + 1;
        values_[slot] = value;
        ++size_;
    }

    void Resize(std::size_t capacity) {
        const std::size_t oldCapacity = capacity_;
        auto oldKeys = std::move(keys_);
        auto oldValues = std::move(values_);
        keys_ = Zeroed<std::uint64_t>(capacity);
        values_ = Zeroed<std::int32_t>(capacity);
        capacity_ = capacity;
        size_ = 0;
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (oldKeys[i] != empty) Place(oldKeys[i] - 1, oldValues[i]);
    }

    std::unique_ptr<std::uint64_t[], Free> keys_;
    std::unique_ptr<std::int32_t[], Free> values_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace vorn::calc
