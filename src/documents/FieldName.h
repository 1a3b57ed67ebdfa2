// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field's name as a program and the record page see it, from the header cell as the table keeps
// it. The table keeps the cell as read, so that the file is written back as it was; the name loses
// what a producer put around it: the byte-order mark before the first field, and the quotes of a
// field the mark kept the reader from taking as quoted (a doubled quote inside is one quote).
#include <string>
#include <string_view>

namespace vorn {

// The cell's name: a view of the cell, or of Scratch when a doubled quote had to be undone.
std::string_view FieldNameOf(std::string_view Cell, int Col, std::string& Scratch);

}  // namespace vorn
