#include "documents/CellRow.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vorn {
namespace {

std::size_t BlockWords(std::size_t Count, std::size_t Bytes) { return 2 + Count + (Bytes + 3) / 4; }

}  // namespace

CellRow::CellRow(const CellRow& Other) { *this = Other; }

CellRow& CellRow::operator=(const CellRow& Other) {
    if (this == &Other) return *this;
    if (!Other.block_) {
        block_.reset();
        return *this;
    }
    std::size_t words = BlockWords(Other.Size(), Other.ByteCount());
    std::unique_ptr<std::uint32_t[]> copy(new std::uint32_t[words]);
    std::memcpy(copy.get(), Other.block_.get(), words * sizeof(std::uint32_t));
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
    // Empty cells at the end need no room.
    while (Count > 0 && Text(Count - 1).empty()) --Count;
    if (Count == 0) {
        block_.reset();
        return;
    }
    std::size_t total = 0;
    for (int i = 0; i < Count; ++i) total += Text(i).size();
    if (total > MaxBytes) throw std::length_error("a table row is limited to 4 GiB");

    std::unique_ptr<std::uint32_t[]> block(new std::uint32_t[BlockWords(Count, total)]);
    block[0] = static_cast<std::uint32_t>(Count);
    block[1] = static_cast<std::uint32_t>(total);
    char* bytes = reinterpret_cast<char*>(block.get() + 2 + Count);
    std::uint32_t end = 0;
    for (int i = 0; i < Count; ++i) {
        std::string_view text = Text(i);
        if (!text.empty()) std::memcpy(bytes + end, text.data(), text.size());
        end += static_cast<std::uint32_t>(text.size());
        block[2 + i] = end;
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

void CellRow::SetLeadingPacked(std::string_view Bytes, const std::vector<std::uint32_t>& Ends) {
    const int count = static_cast<int>(Ends.size());
    Rebuild(std::max(Size(), count), [&](int i) {
        if (i >= count) return Cell(i);
        std::uint32_t begin = i == 0 ? 0 : Ends[i - 1];
        return Bytes.substr(begin, Ends[i] - begin);
    });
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

}  // namespace vorn
