#include "documents/CellRow.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace vorn {
namespace {

std::size_t BlockBytes(std::size_t Count, std::size_t Bytes) {
    return (2 + Count) * sizeof(std::uint32_t) + Bytes;
}

std::uint32_t* Allocate(std::size_t Size) {
    void* block = std::malloc(Size);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<std::uint32_t*>(block);
}

void CheckRowSize(std::size_t Count, std::size_t Bytes) {
    if (Bytes > CellRow::MaxBytes || Count > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("a table row is limited to 4 GiB");
}

}  // namespace

CellRow::CellRow(const CellRow& Other) { *this = Other; }

CellRow& CellRow::operator=(const CellRow& Other) {
    if (this == &Other) return *this;
    if (!Other.block_) {
        block_.reset();
        return *this;
    }
    std::size_t size = BlockBytes(Other.Size(), Other.ByteCount());
    Block copy(Allocate(size));
    std::memcpy(copy.get(), Other.block_.get(), size);
    block_ = std::move(copy);
    return *this;
}

std::string_view CellRow::Cell(int Col) const noexcept {
    if (Col < 0 || Col >= Size()) return {};
    std::uint32_t begin = Col == 0 ? 0 : Ends()[Col - 1];
    return std::string_view(Bytes() + begin, Ends()[Col] - begin);
}

template <typename TextAt>
void CellRow::Rebuild(int Count, const TextAt& Text) {
    while (Count > 0 && Text(Count - 1).empty()) --Count;
    if (Count == 0) {
        block_.reset();
        return;
    }
    std::size_t total = 0;
    for (int i = 0; i < Count; ++i) total += Text(i).size();
    CheckRowSize(Count, total);

    Block block(Allocate(BlockBytes(Count, total)));
    std::uint32_t* words = block.get();
    words[0] = static_cast<std::uint32_t>(Count);
    words[1] = static_cast<std::uint32_t>(total);
    char* bytes = reinterpret_cast<char*>(words + 2 + Count);
    std::uint32_t end = 0;
    for (int i = 0; i < Count; ++i) {
        std::string_view text = Text(i);
        if (!text.empty()) std::memcpy(bytes + end, text.data(), text.size());
        end += static_cast<std::uint32_t>(text.size());
        words[2 + i] = end;
    }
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

void CellRow::InsertCell(int Col) {
    if (Col < 0 || Col >= Size()) return;  // shifting the empty cells past the end changes nothing
    Rebuild(Size() + 1, [&](int i) { return i < Col ? Cell(i) : i == Col ? std::string_view() : Cell(i - 1); });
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
    // The texts move down over the offsets no longer needed; the block keeps its size.
    std::uint32_t* words = block_.get();
    std::memmove(words + 2 + count, Bytes(), ByteCount());
    words[0] = static_cast<std::uint32_t>(count);
}

void CellRow::Builder::Start(std::size_t MaxCells, std::size_t ExpectedBytes) {
    CheckRowSize(MaxCells, 0);
    ExpectedBytes = std::min(ExpectedBytes, MaxBytes);
    block_.reset(Allocate(BlockBytes(MaxCells, ExpectedBytes)));
    ends_ = block_.get() + 2;
    bytes_ = reinterpret_cast<char*>(ends_ + MaxCells);
    maxCells_ = MaxCells;
    capacity_ = ExpectedBytes;
    count_ = 0;
    used_ = 0;
}

void CellRow::Builder::Grow(std::size_t Needed) {
    if (used_ + Needed > MaxBytes) throw std::length_error("a table row is limited to 4 GiB");
    std::size_t capacity = std::min(std::max(capacity_ * 2, used_ + Needed), MaxBytes);
    void* grown = std::realloc(block_.get(), BlockBytes(maxCells_, capacity));
    if (grown == nullptr) throw std::bad_alloc();
    (void)block_.release();
    block_.reset(static_cast<std::uint32_t*>(grown));
    ends_ = block_.get() + 2;
    bytes_ = reinterpret_cast<char*>(ends_ + maxCells_);
    capacity_ = capacity;
}

void CellRow::Builder::Append(std::string_view Bytes) {
    if (Bytes.empty()) return;
    if (used_ + Bytes.size() > capacity_) Grow(Bytes.size());
    std::memcpy(bytes_ + used_, Bytes.data(), Bytes.size());
    used_ += Bytes.size();
}

void CellRow::Builder::EndCell() {
    if (count_ == maxCells_) throw std::logic_error("more cells than the row was started for");
    ends_[count_++] = static_cast<std::uint32_t>(used_);
}

CellRow CellRow::Builder::Finish() {
    CellRow row;
    if (count_ > 0) {
        std::uint32_t* words = block_.get();
        words[0] = static_cast<std::uint32_t>(count_);
        words[1] = static_cast<std::uint32_t>(used_);
        // The texts move down to follow the offsets actually used; the room left over is given back.
        if (count_ < maxCells_) std::memmove(words + 2 + count_, bytes_, used_);
        const std::size_t size = BlockBytes(count_, used_);
        std::uint32_t* shrunk = static_cast<std::uint32_t*>(std::realloc(words, size));
        (void)block_.release();
        row.block_.reset(shrunk != nullptr ? shrunk : words);
    }
    block_.reset();
    ends_ = nullptr;
    bytes_ = nullptr;
    maxCells_ = capacity_ = count_ = used_ = 0;
    return row;
}

}  // namespace vorn
