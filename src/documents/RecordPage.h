// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Record page: one record of the record table as field name and value rows. GET and SET read and
// write these values; the record table changes only when OK writes them back.
#include <string>
#include <string_view>
#include <vector>

#include "documents/RecordTable.h"

namespace vorn {

struct RecordField {
    std::string Name;
    std::string Value;
};

class RecordPage {
public:
    static constexpr int NameColWidth = 200;
    static constexpr int DefaultColWidth = 200;
    static constexpr int DefaultRowHeight = 21;
    static constexpr int StartRows = 5;

    // Five rows with empty names and values, until the first Edit.
    RecordPage();

    int RowCount() const noexcept { return static_cast<int>(fields_.size()); }
    // Throw std::out_of_range outside the page.
    const std::string& Name(int Row) const;
    const std::string& Value(int Row) const;
    // The row keeps its own storage: a value of the same length or shorter needs no new memory.
    void SetValue(int Row, std::string_view Value);
    const std::vector<RecordField>& Fields() const noexcept { return fields_; }
    void SetFields(std::vector<RecordField> Fields) { fields_ = std::move(Fields); }

    // Record > Edit: one row per column of the table, the names from its header row and the values
    // from its current row.
    void Edit(const RecordTable& Table);
    // OK: the values go into the table's current row at this moment, for as many fields as both the
    // table's columns and the page's rows reach; the row's further cells stay. Then the table's
    // columns are fitted to their texts.
    void Ok(RecordTable& Table, const TextWidthFunction& TextWidth) const;
    // The write-back of OK alone, without fitting the columns.
    void WriteBack(RecordTable& Table) const;
    // Cancel copies nothing: the page keeps its values and GET and SET still see them.

private:
    std::vector<RecordField> fields_;
};

}  // namespace vorn
