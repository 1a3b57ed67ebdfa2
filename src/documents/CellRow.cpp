#include "documents/CellRow.h"

#include <algorithm>
#include <stdexcept>

namespace vorn {
namespace {

void CheckSize(std::size_t Bytes) {
    if (Bytes > CellRow::MaxBytes) throw std::length_error("a table row is limited to 4 GiB");
}

}  // namespace

std::string_view CellRow::Cell(int Col) const noexcept {
    if (Col < 0 || Col >= Size()) return {};
    std::size_t begin = Begin(Col);
    return std::string_view(bytes_).substr(begin, ends_[Col] - begin);
}

void CellRow::SetCell(int Col, std::string_view Text) {
    if (Col < Size()) {
        Replace(Col, Text);
        return;
    }
    if (Text.empty()) return;  // the missing cells at the end are empty already
    CheckSize(bytes_.size() + Text.size());
    ends_.resize(Col, static_cast<std::uint32_t>(bytes_.size()));
    bytes_.append(Text);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void CellRow::Replace(int Col, std::string_view Text) {
    std::size_t begin = Begin(Col);
    std::size_t oldLength = ends_[Col] - begin;
    CheckSize(bytes_.size() - oldLength + Text.size());
    bytes_.replace(begin, oldLength, Text);
    std::uint32_t shift = static_cast<std::uint32_t>(Text.size() - oldLength);  // wraps for shrinking
    for (std::size_t i = Col; i < ends_.size(); ++i) ends_[i] += shift;
}

void CellRow::SetLeading(const std::vector<std::string_view>& Texts) {
    const int count = static_cast<int>(Texts.size());
    std::size_t keptFrom = count < Size() ? Begin(count) : bytes_.size();
    std::size_t total = bytes_.size() - keptFrom;
    for (std::string_view text : Texts) total += text.size();
    CheckSize(total);

    std::string bytes;
    bytes.reserve(total);
    std::vector<std::uint32_t> ends;
    ends.reserve(std::max(count, Size()));
    for (std::string_view text : Texts) {
        bytes.append(text);
        ends.push_back(static_cast<std::uint32_t>(bytes.size()));
    }
    bytes.append(bytes_, keptFrom, std::string::npos);
    const std::size_t base = count > 0 ? ends[count - 1] : 0;
    for (int i = count; i < Size(); ++i) ends.push_back(static_cast<std::uint32_t>(ends_[i] - keptFrom + base));
    bytes_ = std::move(bytes);
    ends_ = std::move(ends);
    TrimEmptyTail();
}

void CellRow::InsertCell(int Col) {
    if (Col < 0 || Col >= Size()) return;  // shifting the empty cells past the end changes nothing
    ends_.insert(ends_.begin() + Col, static_cast<std::uint32_t>(Begin(Col)));
}

void CellRow::RemoveCell(int Col) {
    if (Col < 0 || Col >= Size()) return;
    std::size_t begin = Begin(Col);
    std::uint32_t length = static_cast<std::uint32_t>(ends_[Col] - begin);
    bytes_.erase(begin, length);
    ends_.erase(ends_.begin() + Col);
    for (std::size_t i = Col; i < ends_.size(); ++i) ends_[i] -= length;
    TrimEmptyTail();
}

void CellRow::MoveCell(int From, int To) {
    if (From == To) return;
    std::string text(Cell(From));
    RemoveCell(From);
    InsertCell(To);
    SetCell(To, text);
}

void CellRow::Clear() noexcept {
    bytes_ = std::string();
    ends_ = std::vector<std::uint32_t>();
}

void CellRow::Truncate(int Count) {
    if (Count >= Size()) return;
    if (Count <= 0) {
        Clear();
        return;
    }
    bytes_.resize(Begin(Count));
    ends_.resize(Count);
    TrimEmptyTail();
}

void CellRow::TrimEmptyTail() {
    // Empty cells at the end need no offsets; dropping them keeps rows small after removals.
    while (!ends_.empty() && Begin(Size() - 1) == ends_.back()) ends_.pop_back();
}

}  // namespace vorn
