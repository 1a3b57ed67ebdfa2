// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/FieldName.h"

namespace vorn {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether Text is one quoted field and nothing else: an opening quote, a closing quote at the end,
// and every quote between them doubled.
bool IsWholeQuotedField(std::string_view Text) {
    if (Text.size() < 2 || Text.front() != '"' || Text.back() != '"') return false;
    const std::string_view inside = Text.substr(1, Text.size() - 2);
    for (std::size_t at = 0; at < inside.size(); ++at) {
        if (inside[at] != '"') continue;
        if (at + 1 == inside.size() || inside[at + 1] != '"') return false;
        ++at;
    }
    return true;
}

}  // namespace

std::string_view FieldNameOf(std::string_view Cell, int Col, std::string& Scratch) {
    if (Col != 0 || !Cell.starts_with(kByteOrderMark)) return Cell;
    Cell.remove_prefix(kByteOrderMark.size());
    if (!IsWholeQuotedField(Cell)) return Cell;
    const std::string_view inside = Cell.substr(1, Cell.size() - 2);
    if (inside.find('"') == std::string_view::npos) return inside;
    Scratch.clear();
    for (std::size_t at = 0; at < inside.size(); ++at) {
        Scratch += inside[at];
        if (inside[at] == '"') ++at;
    }
    return Scratch;
}

}  // namespace vorn
