// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The variables by name: the entries (hash, cell, where the name lies) in the order they were
// added, their names side by side in one buffer, and an open-addressing index of small slots,
// each the position of an entry and a part of its hash. Creating a variable costs no allocation
// of its own, growing rebuilds only the index, and finding a name reads one slot of a compact
// index and one entry in the common case.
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
        const std::uint64_t tag = hash >> 32;
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const std::uint64_t slot = slots_[at];
            if (slot == 0) return nullptr;
            if ((slot >> 32) != tag) continue;
            const Entry& entry = entries_[(slot & 0xffffffffu) - 1];
            if (entry.hash == hash && SameName(NameOf(entry), name)) return entry.cell;
        }
    }

    // Adds a name that the table does not hold, with its (non-null) cell.
    void Add(std::string_view name, double* cell) {
        // at most half full, so that a name not held is found missing within a few slots
        if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
        entries_.push_back(Entry{HashOf(name), cell, names_.size(), name.size()});
        names_.append(name);
        Place(entries_.size() - 1);
    }

    void Clear() {
        entries_.clear();
        entries_.shrink_to_fit();
        slots_.clear();
        slots_.shrink_to_fit();
        names_.clear();
        names_.shrink_to_fit();
        mask_ = 0;
    }

    std::size_t Size() const { return entries_.size(); }

    // Calls f(name, cell) for every variable, in the order they were added.
    template <class F>
    void ForEach(F&& f) const {
        for (const Entry& entry : entries_) f(NameOf(entry), entry.cell);
    }

private:
    struct Entry {
        std::uint64_t hash;
        double* cell;
        std::size_t nameStart, nameSize;  // in names_
    };
    std::string_view NameOf(const Entry& entry) const { return {names_.data() + entry.nameStart, entry.nameSize}; }

    static bool SameName(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
        return true;
    }

    // A slot is 0 when free, else the upper half of the entry's hash and its position plus one.
    void Place(std::size_t index) {
        const std::uint64_t hash = entries_[index].hash;
        std::size_t at = hash & mask_;
        while (slots_[at] != 0) at = (at + 1) & mask_;
        slots_[at] = (hash >> 32 << 32) | (index + 1);
    }

    void Grow() {
        slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
        mask_ = slots_.size() - 1;
        for (std::size_t i = 0; i < entries_.size(); ++i) Place(i);
    }

    std::vector<Entry> entries_;
    std::vector<std::uint64_t> slots_;
    std::string names_;
    std::size_t mask_ = 0;
};

}  // namespace vorn::calc
