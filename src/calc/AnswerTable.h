#pragma once
// The answers of one compilation's tests, by key: an open-addressing table of plain arrays, so an
// answer costs 12 bytes and a fraction of that again in free slots, where a node-based map takes
// about 40. Deeply nested texts keep one answer per level, so this decides their memory.
#include <cstdint>
#include <memory>

namespace vorn::calc {

class AnswerTable {
public:
    // The answer kept under the key, or nullptr. No key may be all ones.
    const std::int32_t* Find(std::uint64_t key) const {
        if (capacity_ == 0) return nullptr;
        for (std::size_t slot = Slot(key);; slot = (slot + 1) & (capacity_ - 1)) {
            if (keys_[slot] == key) return &values_[slot];
            if (keys_[slot] == empty) return nullptr;
        }
    }

    // Keeps the answer of a key not kept yet.
    void Add(std::uint64_t key, std::int32_t value) {
        if ((size_ + 1) * 4 > capacity_ * 3) Grow();
        std::size_t slot = Slot(key);
        while (keys_[slot] != empty) slot = (slot + 1) & (capacity_ - 1);
        keys_[slot] = key;
        values_[slot] = value;
        ++size_;
    }

    std::size_t Size() const { return size_; }

private:
    static constexpr std::uint64_t empty = ~std::uint64_t{0};

    std::size_t Slot(std::uint64_t key) const {
        key ^= key >> 31;
        key *= 0x9E3779B97F4A7C15ULL;
        key ^= key >> 29;
        return static_cast<std::size_t>(key) & (capacity_ - 1);
    }

    void Grow() {
        const std::size_t oldCapacity = capacity_;
        std::unique_ptr<std::uint64_t[]> oldKeys = std::move(keys_);
        std::unique_ptr<std::int32_t[]> oldValues = std::move(values_);
        capacity_ = oldCapacity == 0 ? 64 : oldCapacity * 2;
        keys_ = std::make_unique_for_overwrite<std::uint64_t[]>(capacity_);
        values_ = std::make_unique_for_overwrite<std::int32_t[]>(capacity_);
        for (std::size_t i = 0; i < capacity_; ++i) keys_[i] = empty;
        size_ = 0;
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (oldKeys[i] != empty) Add(oldKeys[i], oldValues[i]);
    }

    std::unique_ptr<std::uint64_t[]> keys_;
    std::unique_ptr<std::int32_t[]> values_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace vorn::calc
