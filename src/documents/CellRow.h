// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of the record table, held in one block: the cell count, the byte count, the texts back to
// back, then an index of where each cell ends. The index keeps, for every group of 16 cells, the
// position where the group starts (4 bytes) and, for each cell, its end counted from there in 1, 2 or
// 4 bytes, the narrowest that holds the row's widest group; a row of short cells so costs little more
// than a byte per cell beyond its texts. A row may hold fewer cells than the table has columns; the
// missing cells at its end are empty, and an all-empty row holds no block at all. Every change
// rebuilds the block, in time linear in the row's size. A row read from a file holds its block in its
// table's RowArena, and is rebuilt there while it fits its room; else it gets a block from malloc.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "documents/HeapBytes.h"
#include "documents/RowArena.h"

namespace vorn {

class CellRow {
    struct Free {
        void operator()(std::uint32_t* Block) const noexcept {
            if (!RowArena::Holds(Block)) std::free(Block);
        }
    };
    using Block = std::unique_ptr<std::uint32_t, Free>;

public:
    // Rows larger than this (4 GiB) are refused with std::length_error.
    static constexpr std::size_t MaxBytes = UINT32_MAX;
    // The cells that share one 4-byte group start in the index.
    static constexpr std::size_t GroupCells = 16;

    CellRow() = default;
    CellRow(const CellRow& Other);
    CellRow& operator=(const CellRow& Other);
    CellRow(CellRow&&) noexcept = default;
    CellRow& operator=(CellRow&&) noexcept = default;

    int Size() const noexcept { return block_ ? static_cast<int>(block_.get()[0]) : 0; }
    std::string_view Cell(int Col) const noexcept;
    // Cells 0 to Count - 1 into Out, the index read once for all of them.
    void Cells(int Count, std::string_view* Out) const noexcept;
    void SetCell(int Col, std::string_view Text);
    // Sets cells 0 to Texts.size() - 1 in one pass; cells beyond keep their texts.
    void SetLeading(const std::vector<std::string_view>& Texts);
    // The same with the cells of Leading, all of them, empty ones at its end included.
    void SetLeading(const CellRow& Leading);
    // An empty cell at Col when the row reaches that far. With Into, the row's block is then cut
    // from that arena (which must outlive the row), also when the row does not reach Col.
    void InsertCell(int Col, RowArena* Into = nullptr);
    void RemoveCell(int Col);  // when the row holds it
    void MoveCell(int From, int To);
    void Clear() noexcept { block_.reset(); }
    void Truncate(int Count);  // drops the cells from Count on
    // Drops the empty cells at the end, which need no room.
    void TrimEmptyTail();
    // The bytes of the row's block.
    std::size_t HeldBytes() const noexcept;
    // The row's block copied into room cut from Arena (which must outlive the row), when it is
    // small enough for one.
    void MoveInto(RowArena& Arena);

    // Writes a row in place, for the file reader: the cells are appended, their bytes into a block
    // that grows when needed (ExpectedBytes is its first size), and Finish adds the index and gives the
    // block back to its use.
    class Builder {
    public:
        void Start(std::size_t ExpectedCells, std::size_t ExpectedBytes);
        // Starts with a line of LineBytes bytes held at the start of a block from malloc, which becomes
        // the row's block: the line moves behind the row's header, and the bytes appended are written
        // over it from its front. Gives the line where it now lies. Appending must never overwrite the
        // line's bytes that are still to be read: before a cell that would reach them, the caller
        // calls StopWritingOverLine. (A cell's text is never longer than the line bytes it comes from,
        // so this is rare.)
        std::string_view StartOver(HeapBytes Line, std::size_t LineBytes, std::size_t ExpectedCells);
        bool WritesOverLine() const noexcept { return overLine_; }
        // The bytes appended so far: over a line, the number of its bytes written over.
        std::size_t Used() const noexcept { return used_; }
        // The line stays where it lies, unchanged from where the cells have not reached, until Finish;
        // the cells go on in a block of their own.
        void StopWritingOverLine();
        void Append(std::string_view Bytes);
        void Append(char Byte) {
            if (used_ == capacity_) Grow(1);
            bytes_[used_++] = Byte;
        }
        void EndCell() {
            const std::size_t length = used_ - cellStart_;
            if (count_ % GroupCells == 0) groupStart_ = cellStart_;
            if (used_ - groupStart_ > widestGroup_) widestGroup_ = used_ - groupStart_;
            if (length < 0x80 && count_ < MaxCells)
                lengths_.push_back(static_cast<unsigned char>(length));
            else
                EndLongCell(length);
            cellStart_ = used_;
            ++count_;
        }
        // The row holds every cell ended, empty ones at its end included. The builder starts afresh.
        // A small row's block is cut from Arena when one is given (which must outlive the row).
        CellRow Finish(RowArena* Arena = nullptr);

    private:
        static constexpr std::size_t MaxCells = INT32_MAX;
        void Grow(std::size_t Needed);
        void EndLongCell(std::size_t Length);

        Block block_;
        Block line_;  // the line's block once writing over it stopped
        bool overLine_ = false;
        char* bytes_ = nullptr;
        std::size_t blockSize_ = 0;  // the bytes allocated for block_
        std::size_t capacity_ = 0;   // room for texts in block_
        std::size_t used_ = 0;
        std::size_t cellStart_ = 0;
        std::size_t groupStart_ = 0;   // where the group of the cell being written starts
        std::size_t widestGroup_ = 0;  // the most bytes a group of cells has taken
        bool longLengths_ = false;     // whether a length took more than one byte
        std::size_t count_ = 0;
        // The length of every cell ended, 7 bits to a byte (most cells take one byte here).
        std::vector<unsigned char> lengths_;
    };

private:
    // Replaces the block by Count cells, cell i holding TextAt(i).
    // Into: the arena the new block is cut from, if it is small enough; else malloc's.
    template <typename TextAt>
    void Rebuild(int Count, const TextAt& Text, RowArena* Into = nullptr);
    template <typename TextAt>
    void RebuildFrom(int Count, const TextAt& Text, RowArena* Into);

    Block block_;
};

}  // namespace vorn
