// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/CellRow.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <stdexcept>

namespace vorn {
namespace {

constexpr std::size_t HeaderBytes = 2 * sizeof(std::uint32_t);  // cell count, byte count
constexpr std::size_t GroupCells = CellRow::GroupCells;
constexpr std::size_t KeptLengthsCapacity = 1 << 20;
// A row built in a block up to this size is copied into a block of its exact size, and the builder
// keeps its block for the next row: shrinking a small block in place leaves most of its room unused.
constexpr std::size_t KeptBlockSize = 1 << 16;

std::size_t GroupCount(std::size_t Count) { return (Count + GroupCells - 1) / GroupCells; }

// The index follows the texts and one byte naming the width of its offsets, aligned for its 4-byte
// group starts.
std::size_t IndexOffset(std::size_t Bytes) { return (HeaderBytes + Bytes + 1 + 3) & ~std::size_t(3); }

std::size_t BlockBytes(std::size_t Count, std::size_t Bytes, unsigned Width) {
    return IndexOffset(Bytes) + GroupCount(Count) * sizeof(std::uint32_t) + Count * Width;
}

void CheckRowSize(std::size_t Count, std::size_t Bytes) {
    if (Bytes > CellRow::MaxBytes || Count > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("a table row is limited to 4 GiB");
}

std::uint32_t* Allocate(std::size_t Size) {
    void* block = std::malloc(Size);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(block);
}

std::uint32_t* Resize(std::uint32_t* Block, std::size_t Size) {
    void* resized = std::realloc(Block, Size);
    if (resized == nullptr) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(resized);
}

// The parts of a block, found from its header.
struct Layout {
    std::uint32_t Count;
    std::uint32_t Bytes;
    unsigned Width;
    char* Texts;
    std::uint32_t* Starts;  // where each group of cells starts
    unsigned char* Ends;    // each cell's end from the start of its group, Width bytes each

    explicit Layout(std::uint32_t* Block) : Count(Block[0]), Bytes(Block[1]) {
        char* base = reinterpret_cast<char*>(Block);
        Texts = base + HeaderBytes;
        Width = static_cast<unsigned char>(Texts[Bytes]);
        Starts = reinterpret_cast<std::uint32_t*>(base + IndexOffset(Bytes));
        Ends = reinterpret_cast<unsigned char*>(Starts + GroupCount(Count));
    }
    std::uint32_t EndInGroup(std::size_t Col) const {
        switch (Width) {
            case 1: return Ends[Col];
            case 2: return reinterpret_cast<const std::uint16_t*>(Ends)[Col];
            default: return reinterpret_cast<const std::uint32_t*>(Ends)[Col];
        }
    }
    std::string_view Cell(std::size_t Col) const {
        const std::uint32_t start = Starts[Col / GroupCells];
        const std::uint32_t begin = Col % GroupCells == 0 ? start : start + EndInGroup(Col - 1);
        return std::string_view(Texts + begin, start + EndInGroup(Col) - begin);
    }
};

// The narrowest offset width for groups of cells of at most Widest bytes.
unsigned WidthFor(std::size_t Widest) { return Widest <= UINT8_MAX ? 1 : Widest <= UINT16_MAX ? 2 : 4; }

// The narrowest offset width for cells whose lengths come in order from NextLength: each group's
// bytes must fit.
template <typename NextLength>
unsigned OffsetWidth(std::size_t Count, NextLength Length) {
    std::uint32_t widest = 0, group = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        if (i % GroupCells == 0) group = 0;
        group += Length();
        widest = std::max(widest, group);
    }
    return WidthFor(widest);
}

// Writes the header, the width byte and the index of a block whose texts are in place; the cell
// lengths come in order from NextLength.
template <typename NextLength>
void WriteIndex(std::uint32_t* Block, std::size_t Count, std::size_t Bytes, unsigned Width, NextLength Length) {
    Block[0] = static_cast<std::uint32_t>(Count);
    Block[1] = static_cast<std::uint32_t>(Bytes);
    reinterpret_cast<char*>(Block)[HeaderBytes + Bytes] = static_cast<char>(Width);
    Layout layout(Block);
    std::uint32_t end = 0, start = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        if (i % GroupCells == 0) {
            start = end;
            layout.Starts[i / GroupCells] = start;
        }
        end += Length();
        const std::uint32_t inGroup = end - start;
        switch (Width) {
            case 1: layout.Ends[i] = static_cast<unsigned char>(inGroup); break;
            case 2: reinterpret_cast<std::uint16_t*>(layout.Ends)[i] = static_cast<std::uint16_t>(inGroup); break;
            default: reinterpret_cast<std::uint32_t*>(layout.Ends)[i] = inGroup; break;
        }
    }
}

}  // namespace

CellRow::CellRow(const CellRow& Other) { *this = Other; }

CellRow& CellRow::operator=(const CellRow& Other) {
    if (this == &Other) return *this;
    if (!Other.block_) {
        block_.reset();
        return *this;
    }
    std::size_t size = Other.HeldBytes();
    Block copy(Allocate(size));
    std::memcpy(copy.get(), Other.block_.get(), size);
    block_ = std::move(copy);
    return *this;
}

std::size_t CellRow::HeldBytes() const noexcept {
    if (!block_) return 0;
    Layout layout(block_.get());
    return BlockBytes(layout.Count, layout.Bytes, layout.Width);
}

void CellRow::MoveInto(RowArena& Arena) {
    const std::size_t size = HeldBytes();
    if (size == 0 || size > RowArena::MaxBlockBytes) return;
    auto* block = static_cast<std::uint32_t*>(Arena.Allocate(size));
    std::memcpy(block, block_.get(), size);
    block_.reset(block);
}

std::string_view CellRow::Cell(int Col) const noexcept {
    if (Col < 0 || Col >= Size()) return {};
    return Layout(block_.get()).Cell(static_cast<std::size_t>(Col));
}

void CellRow::Cells(int Count, std::string_view* Out) const noexcept {
    const int held = std::min(Count, Size());
    if (held > 0) {
        const Layout layout(block_.get());
        for (int col = 0; col < held; ++col) Out[col] = layout.Cell(static_cast<std::size_t>(col));
    }
    for (int col = std::max(held, 0); col < Count; ++col) Out[col] = {};
}

template <typename TextAt>
void CellRow::Rebuild(int Count, const TextAt& Text, RowArena* Into) {
    // A short row's texts are asked for once and kept at hand, since asking may decode the old
    // block's index and the rebuild reads each text several times; the views stay valid, as the
    // old block goes only at the end.
    constexpr int kShortRow = 16;
    if (Count > 0 && Count <= kShortRow) {
        std::array<std::string_view, kShortRow> texts;
        for (int i = 0; i < Count; ++i) texts[static_cast<std::size_t>(i)] = Text(i);
        RebuildFrom(Count, [&texts](int i) { return texts[static_cast<std::size_t>(i)]; }, Into);
        return;
    }
    RebuildFrom(Count, Text, Into);
}

template <typename TextAt>
void CellRow::RebuildFrom(int Count, const TextAt& Text, RowArena* Into) {
    while (Count > 0 && Text(Count - 1).empty()) --Count;
    if (Count == 0) {
        block_.reset();
        return;
    }
    std::size_t total = 0;
    for (int i = 0; i < Count; ++i) total += Text(i).size();
    CheckRowSize(Count, total);
    const auto lengths = [&Text, next = 0]() mutable { return static_cast<std::uint32_t>(Text(next++).size()); };
    const unsigned width = OffsetWidth(Count, lengths);

    const std::size_t size = BlockBytes(Count, total, width);
    const auto fill = [&](std::uint32_t* Out) {
        char* bytes = reinterpret_cast<char*>(Out) + HeaderBytes;
        std::size_t end = 0;
        for (int i = 0; i < Count; ++i) {
            std::string_view text = Text(i);
            if (!text.empty()) std::memcpy(bytes + end, text.data(), text.size());
            end += text.size();
        }
        WriteIndex(Out, Count, total, width, lengths);
    };
    if (Into != nullptr && size <= RowArena::MaxBlockBytes) {
        auto* block = static_cast<std::uint32_t*>(Into->Allocate(size));
        fill(block);
        block_.reset(block);  // an old block of an arena stays its arena's room
        return;
    }
    // A block cut from the table's arena is rebuilt in its own room where the row still fits (a
    // cell removed, cells moved, a shorter text): room taken from the arena anew, or from malloc,
    // would leave that room unused for the table's life. The new block is laid out aside first,
    // since the texts may lie in the old one.
    if (block_ && RowArena::Holds(block_.get()) && size <= ((HeldBytes() + 7) & ~std::size_t(7))) {
        alignas(std::uint32_t) char aside[RowArena::MaxBlockBytes];
        fill(reinterpret_cast<std::uint32_t*>(aside));
        std::memcpy(block_.get(), aside, size);
        return;
    }
    Block block(Allocate(size));
    fill(block.get());
    block_ = std::move(block);  // the old block, which Text may have read, goes only now
}

void CellRow::SetCell(int Col, std::string_view Text) {
    if (Col < 0) return;
    if (Col >= Size() && Text.empty()) return;  // the missing cells at the end are empty already
    Rebuild(std::max(Size(), Col + 1), [&](int i) { return i == Col ? Text : Cell(i); });
}

void CellRow::SetLeading(const std::vector<std::string_view>& Texts) {
    const int count = static_cast<int>(Texts.size());
    Rebuild(std::max(Size(), count), [&](int i) { return i < count ? Texts[i] : Cell(i); });
}

void CellRow::SetLeading(const CellRow& Leading) {
    const int count = Leading.Size();
    Rebuild(std::max(Size(), count), [&](int i) { return i < count ? Leading.Cell(i) : Cell(i); });
}

void CellRow::InsertCell(int Col, RowArena* Into) {
    if (Col < 0 || Col >= Size()) {  // shifting the empty cells past the end changes nothing
        if (Into != nullptr) MoveInto(*Into);
        return;
    }
    Rebuild(Size() + 1, [&](int i) { return i < Col ? Cell(i) : i == Col ? std::string_view() : Cell(i - 1); },
            Into);
}

void CellRow::RemoveCell(int Col) {
    if (Col < 0 || Col >= Size()) return;
    Rebuild(Size() - 1, [&](int i) { return i < Col ? Cell(i) : Cell(i + 1); });
}

void CellRow::MoveCell(int From, int To) {
    if (From == To || From < 0 || To < 0) return;
    const int count = std::max({Size(), From + 1, To + 1});
    // Cell i of the result comes from the old position that lands on i.
    Rebuild(count, [&](int i) {
        if (i == To) return Cell(From);
        int source = i;
        if (From < To && i >= From && i < To) source = i + 1;
        if (To < From && i > To && i <= From) source = i - 1;
        return Cell(source);
    });
}

void CellRow::Truncate(int Count) {
    if (Count >= Size()) return;
    Rebuild(std::max(Count, 0), [&](int i) { return Cell(i); });
}

void CellRow::TrimEmptyTail() {
    int count = Size();
    while (count > 0 && Cell(count - 1).empty()) --count;
    if (count == Size()) return;
    if (count == 0) {
        block_.reset();
        return;
    }
    // The texts stay; the cell ends move down over the group starts no longer needed, and the
    // room left over is given back.
    Layout old(block_.get());
    std::uint32_t* words = block_.get();
    words[0] = static_cast<std::uint32_t>(count);
    Layout trimmed(words);
    std::memmove(trimmed.Ends, old.Ends, static_cast<std::size_t>(count) * old.Width);
    if (RowArena::Holds(words)) return;  // the arena's room stays its own
    if (void* shrunk = std::realloc(words, BlockBytes(count, old.Bytes, old.Width))) {
        (void)block_.release();
        block_.reset(static_cast<std::uint32_t*>(shrunk));
    }
}

void CellRow::Builder::Start(std::size_t ExpectedCells, std::size_t ExpectedBytes) {
    ExpectedBytes = std::min(ExpectedBytes, MaxBytes);
    line_.reset();
    overLine_ = false;
    // Room for the index of one-byte offsets too, so that Finish mostly gives room back.
    const std::size_t size = BlockBytes(std::min(ExpectedCells, static_cast<std::size_t>(INT32_MAX)), ExpectedBytes, 1);
    if (!block_ || blockSize_ < size) {
        block_.reset();
        block_.reset(Allocate(size));
        blockSize_ = size;
    }
    bytes_ = reinterpret_cast<char*>(block_.get()) + HeaderBytes;
    capacity_ = blockSize_ - HeaderBytes;
    used_ = cellStart_ = groupStart_ = widestGroup_ = count_ = 0;
    longLengths_ = false;
    lengths_.clear();
    lengths_.reserve(ExpectedCells);
}

std::string_view CellRow::Builder::StartOver(HeapBytes Line, std::size_t LineBytes, std::size_t ExpectedCells) {
    CheckRowSize(0, LineBytes);
    ExpectedCells = std::min(ExpectedCells, static_cast<std::size_t>(INT32_MAX));
    void* grown = std::realloc(Line.get(), BlockBytes(ExpectedCells, LineBytes, 1));
    if (grown == nullptr) throw std::bad_alloc();
    (void)Line.release();
    block_.reset(static_cast<std::uint32_t*>(grown));
    blockSize_ = BlockBytes(ExpectedCells, LineBytes, 1);
    line_.reset();
    bytes_ = static_cast<char*>(grown) + HeaderBytes;
    std::memmove(bytes_, grown, LineBytes);
    overLine_ = true;
    capacity_ = LineBytes;
    used_ = cellStart_ = groupStart_ = widestGroup_ = count_ = 0;
    longLengths_ = false;
    lengths_.clear();
    lengths_.reserve(ExpectedCells);
    return std::string_view(bytes_, LineBytes);
}

void CellRow::Builder::StopWritingOverLine() {
    if (!overLine_) return;
    const std::size_t size = BlockBytes(std::max(lengths_.capacity(), count_), capacity_, 1);
    Block fresh(Allocate(size));
    char* bytes = reinterpret_cast<char*>(fresh.get()) + HeaderBytes;
    if (used_ > 0) std::memcpy(bytes, bytes_, used_);
    line_ = std::move(block_);
    block_ = std::move(fresh);
    blockSize_ = size;
    bytes_ = bytes;
    overLine_ = false;
}

void CellRow::Builder::Grow(std::size_t Needed) {
    StopWritingOverLine();  // the line's block must not move while its bytes are read
    if (used_ + Needed > MaxBytes) throw std::length_error("a table row is limited to 4 GiB");
    std::size_t capacity = std::min(std::max(capacity_ * 2, used_ + Needed), MaxBytes);
    std::uint32_t* grown = Resize(block_.get(), HeaderBytes + capacity);
    (void)block_.release();
    block_.reset(grown);
    blockSize_ = HeaderBytes + capacity;
    bytes_ = reinterpret_cast<char*>(grown) + HeaderBytes;
    capacity_ = capacity;
}

void CellRow::Builder::Append(std::string_view Bytes) {
    if (Bytes.empty()) return;
    if (used_ + Bytes.size() > capacity_) Grow(Bytes.size());
    std::memmove(bytes_ + used_, Bytes.data(), Bytes.size());  // over the line, the text lies at or after its place
    used_ += Bytes.size();
}

void CellRow::Builder::EndLongCell(std::size_t Length) {
    if (count_ == MaxCells) throw std::length_error("a table row is limited to 4 GiB");
    for (; Length >= 0x80; Length >>= 7) lengths_.push_back(static_cast<unsigned char>(Length | 0x80));
    lengths_.push_back(static_cast<unsigned char>(Length));
    longLengths_ = true;
}

CellRow CellRow::Builder::Finish(RowArena* Arena) {
    CellRow row;
    if (count_ > 0) {
        // Reads the lengths back in order.
        struct Lengths {
            const unsigned char* At;
            std::uint32_t operator()() {
                std::uint32_t length = 0;
                for (unsigned shift = 0;; shift += 7) {
                    const unsigned char byte = *At++;
                    length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
                    if (byte < 0x80) return length;
                }
            }
        };
        struct ShortLengths {
            const unsigned char* At;
            std::uint32_t operator()() { return *At++; }
        };
        const unsigned width = WidthFor(widestGroup_);
        const std::size_t size = BlockBytes(count_, used_, width);
        if (Arena != nullptr && size <= RowArena::MaxBlockBytes && blockSize_ <= KeptBlockSize) {
            row.block_.reset(static_cast<std::uint32_t*>(Arena->Allocate(size)));
            std::memcpy(row.block_.get(), block_.get(), HeaderBytes + used_);
        } else if (blockSize_ <= KeptBlockSize) {
            row.block_.reset(Allocate(size));
            std::memcpy(row.block_.get(), block_.get(), HeaderBytes + used_);
        } else {
            row.block_.reset(Resize(block_.get(), size));
            (void)block_.release();
        }
        if (longLengths_)
            WriteIndex(row.block_.get(), count_, used_, width, Lengths{lengths_.data()});
        else
            WriteIndex(row.block_.get(), count_, used_, width, ShortLengths{lengths_.data()});
    }
    if (blockSize_ > KeptBlockSize) {
        block_.reset();
        blockSize_ = 0;
    }
    line_.reset();
    overLine_ = false;
    bytes_ = nullptr;
    capacity_ = used_ = cellStart_ = groupStart_ = widestGroup_ = count_ = 0;
    longLengths_ = false;
    // The lengths of a very long row are not held on for the next.
    if (lengths_.capacity() > KeptLengthsCapacity)
        std::vector<unsigned char>().swap(lengths_);
    else
        lengths_.clear();
    return row;
}

}  // namespace vorn
