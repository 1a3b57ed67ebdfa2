#pragma once
// One row of the record table, held in one block: the cell count, the byte count, the end offset of
// each cell, then the texts back to back. A row may hold fewer cells than the table has columns; the
// missing cells at its end are empty, and an all-empty row holds no block at all. This keeps a table
// of many short cells near the size of its bytes. Every change rebuilds the block, in time linear in
// the row's size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vorn {

class CellRow {
public:
    // Rows larger than this (4 GiB) are refused with std::length_error.
    static constexpr std::size_t MaxBytes = UINT32_MAX;

    CellRow() = default;
    CellRow(const CellRow& Other);
    CellRow& operator=(const CellRow& Other);
    CellRow(CellRow&&) noexcept = default;
    CellRow& operator=(CellRow&&) noexcept = default;

    int Size() const noexcept { return block_ ? static_cast<int>(block_[0]) : 0; }
    std::string_view Cell(int Col) const noexcept;
    void SetCell(int Col, std::string_view Text);
    // Sets cells 0 to Texts.size() - 1 in one pass; cells beyond keep their texts.
    void SetLeading(const std::vector<std::string_view>& Texts);
    // The same with the new texts packed: Bytes holds them back to back, Ends[i] is the end of text i.
    void SetLeadingPacked(std::string_view Bytes, const std::vector<std::uint32_t>& Ends);
    void InsertCell(int Col);  // an empty cell at Col when the row reaches that far
    void RemoveCell(int Col);  // when the row holds it
    void MoveCell(int From, int To);
    void Clear() noexcept { block_.reset(); }
    void Truncate(int Count);  // drops the cells from Count on

private:
    std::uint32_t ByteCount() const noexcept { return block_ ? block_[1] : 0; }
    const std::uint32_t* Ends() const noexcept { return block_.get() + 2; }
    const char* Bytes() const noexcept { return reinterpret_cast<const char*>(block_.get() + 2 + Size()); }
    // Replaces the block by Count cells, cell i holding TextAt(i).
    template <typename TextAt>
    void Rebuild(int Count, const TextAt& Text);

    std::unique_ptr<std::uint32_t[]> block_;
};

}  // namespace vorn
