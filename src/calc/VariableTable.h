// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The variables by name: one flat open-addressing table of small plain slots (the name's hash,
// its cell and where its text lies), the texts side by side in one buffer. Creating a variable
// costs no allocation of its own, growing the table moves plain slots, and finding a name
// touches one slot and its text in the common case.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::calc {

class VariableTable {
public:
    VariableTable() = default;
    VariableTable(std::initializer_list<std::pair<std::string_view, double*>> entries) {
        for (const auto& [name, cell] : entries) Add(name, cell);
    }

    // Names are hashed and compared with the letters a to z as their capitals, so a name is
    // found in any letter case without an upper-cased copy.
    static char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    static std::uint64_t HashOf(std::string_view name) {
        std::uint64_t hash = 0xcbf29ce484222325u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(UpperLetter(c));
            hash *= 0x100000001b3u;
        }
        return hash ^ (hash >> 29);
    }

    // The cell of the name in any letter case, or null.
    double* Find(std::string_view name) const {
        if (slots_.empty()) return nullptr;
        const std::uint64_t hash = HashOf(name);
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (!slot.cell) return nullptr;
            if (slot.hash == hash && SameName(NameAt(slot), name)) return slot.cell;
        }
    }

    // Adds a name that the table does not hold, with its (non-null) cell.
    void Add(std::string_view name, double* cell) {
        if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
        Place(Slot{HashOf(name), cell, names_.size(), name.size()});
        names_.append(name);
        ++size_;
    }

    void Clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        names_.clear();
        names_.shrink_to_fit();
        mask_ = 0;
        size_ = 0;
    }

    std::size_t Size() const { return size_; }

    // Calls f(name, cell) for every variable, in no particular order.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_)
            if (slot.cell) f(NameAt(slot), slot.cell);
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        double* cell = nullptr;  // null: a free slot
        std::size_t nameStart = 0, nameSize = 0;  // in names_
    };
    std::string_view NameAt(const Slot& slot) const { return {names_.data() + slot.nameStart, slot.nameSize}; }

    static bool SameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
        return true;
    }

    void Place(const Slot& slot) {
        std::size_t at = slot.hash & mask_;
        while (slots_[at].cell) at = (at + 1) & mask_;
        slots_[at] = slot;
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old)
            if (slot.cell) Place(slot);
    }

    std::vector<Slot> slots_;
    std::string names_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace vorn::calc
