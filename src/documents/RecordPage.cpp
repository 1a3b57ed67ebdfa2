// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/RecordPage.h"
#include "documents/FieldName.h"
#include "documents/ShortBytes.h"

#include <array>
#include <stdexcept>

namespace vorn {

RecordPage::RecordPage() : fields_(StartRows) {}

const std::string& RecordPage::Name(int Row) const { return fields_.at(Row).Name; }

const std::string& RecordPage::Value(int Row) const { return fields_.at(Row).Value; }

void RecordPage::SetValue(int Row, std::string_view Value) {
    std::string& stored = fields_.at(Row).Value;
    // A program that sets a field again and again mostly writes a short text no longer than the
    // last: it is written over the old one, with no call.
    const std::size_t n = Value.size();
    if (n <= stored.size() && n <= 16) {
        stored.resize(n);
        CopyShortBytes(stored.data(), Value);
    } else {
        stored.assign(Value);
    }
}

void RecordPage::Edit(const RecordTable& Table) {
    const auto count = static_cast<std::size_t>(Table.ColCount());
    constexpr std::size_t kShortRecord = 16;
    if (count > 0 && count <= kShortRecord && fields_.size() == count) {
        // A batch edits record after record of one table: the fields' own storage is written over.
        // Both rows are read before any field changes, so a row outside the table leaves the page
        // as it was.
        std::array<std::string_view, kShortRecord> names, values;
        const int cells = static_cast<int>(count);
        Table.RowCells(0, cells, names.data());
        Table.RowCells(Table.Row(), cells, values.data());
        for (std::size_t col = 0; col < count; ++col) {
            std::string unquoted;
            fields_[col].Name.assign(FieldNameOf(names[col], static_cast<int>(col), unquoted));
            fields_[col].Value.assign(values[col]);
        }
        return;
    }
    std::vector<RecordField> fields(count);
    for (int col = 0; col < Table.ColCount(); ++col) {
        std::string unquoted;
        fields[col].Name = std::string(FieldNameOf(Table.FieldName(col), col, unquoted));
        fields[col].Value = std::string(Table.Cell(col, Table.Row()));
    }
    fields_ = std::move(fields);
}

void RecordPage::WriteBack(RecordTable& Table) const {
    std::size_t count = std::min(fields_.size(), static_cast<std::size_t>(Table.ColCount()));
    std::vector<std::string_view> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) values.emplace_back(fields_[i].Value);
    Table.SetRowViews(Table.Row(), values);
}

void RecordPage::Ok(RecordTable& Table, const TextWidthFunction& TextWidth) const {
    WriteBack(Table);
    Table.FitColumnWidths(TextWidth);
}

}  // namespace vorn
