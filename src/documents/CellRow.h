#pragma once
// One row of the record table, held compactly: the texts of its cells back to back in one buffer with
// the end offset of each cell. A row may hold fewer cells than the table has columns; the missing cells
// at its end are empty. This keeps a table of many short cells near the size of its bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class CellRow {
public:
    // Rows larger than this (4 GiB) are refused with std::length_error.
    static constexpr std::size_t MaxBytes = UINT32_MAX;

    int Size() const noexcept { return static_cast<int>(ends_.size()); }
    std::string_view Cell(int Col) const noexcept;
    void SetCell(int Col, std::string_view Text);
    // Sets cells 0 to Texts.size() - 1 in one pass; cells beyond keep their texts.
    void SetLeading(const std::vector<std::string_view>& Texts);
    void InsertCell(int Col);    // an empty cell at Col when the row reaches that far
    void RemoveCell(int Col);    // when the row holds it
    void MoveCell(int From, int To);
    void Clear() noexcept;       // every cell empty
    void Truncate(int Count);    // drops the cells from Count on

private:
    std::size_t Begin(int Col) const noexcept { return Col == 0 ? 0 : ends_[Col - 1]; }
    void Replace(int Col, std::string_view Text);
    void TrimEmptyTail();

    std::string bytes_;
    std::vector<std::uint32_t> ends_;
};

}  // namespace vorn
