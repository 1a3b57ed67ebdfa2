// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/Interpreter.h"
#include "interpreter/NumberText.h"
#include "interpreter/Operands.h"
#include "interpreter/TextTerms.h"

#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

namespace vorn {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// variable keyword field: the keyword is found in any letter case, also inside a word; the
// variable is trimmed, the field loses every blank, both keep their letters as written
void CutFieldStatement(const std::string& line, std::string_view keyword, Operands& cut) {
    const std::size_t p = PositionLowerCased(line, keyword);
    cut.name = Trimmed(TextBefore(line, p));
    cut.expression = WithoutBlanks(TextFrom(line, p + keyword.size()));
}

// The same bytes, for a short name in a move or two of a fixed size with no call; the letter
// case is left to SameTextIgnoringCase.
bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    auto same = [&](std::size_t at, auto size) { return std::memcmp(a.data() + at, b.data() + at, size) == 0; };
    if (n >= 4 && n <= 8)
        return same(0, std::integral_constant<std::size_t, 4>()) &&
               same(n - 4, std::integral_constant<std::size_t, 4>());
    if (n > 8 && n <= 16)
        return same(0, std::integral_constant<std::size_t, 8>()) &&
               same(n - 8, std::integral_constant<std::size_t, 8>());
    return a == b;
}

// The field as the line writes it, blanks and all, for a message.
std::string_view TypedField(const std::string& line, std::string_view keyword) {
    return Trimmed(TextFrom(line, PositionLowerCased(line, keyword) + keyword.size()));
}

}  // namespace

int Interpreter::FindField(const std::string& name) const {
    const int rows = host_.RecordRowCount();
    auto nameOf = [&](int i) {
        std::string_view stored = host_.RecordName(i);
        // A host that shows the header cell as the table keeps it leaves the byte-order mark of a
        // spreadsheet's UTF-8 table on the first name: it names no field.
        if (i == 0 && stored.starts_with(kByteOrderMark)) stored.remove_prefix(kByteOrderMark.size());
        return stored;
    };
    for (int i = 0; i < rows; ++i) {
        const std::string_view stored = nameOf(i);
        if (SameBytes(stored, name) || SameTextIgnoringCase(stored, name)) return i;
    }
    // The statement drops the blanks of the name it gives; a header that holds blanks (Unit Price)
    // is found by its text without them, the first of several.
    for (int i = 0; i < rows; ++i) {
        const std::string_view stored = nameOf(i);
        if (stored.find(' ') != std::string_view::npos && SameTextIgnoringCase(WithoutBlanks(stored), name)) return i;
    }
    return -1;
}

// variable "get " field: the field's value, read as a number, into the variable
void Interpreter::GetFieldStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands =
        OperandsFor(line, scratch, [&](Operands& cut) { CutFieldStatement(line, "get ", cut); });
    const std::string& field = operands.expression;
    const int row = FindField(field);
    if (row < 0) {
        errorText = "Get Error";
        failureCause_ = MissingFieldCause(host_, field, TypedField(line, "get "));
        return;
    }
    long double value = 0;
    try {
        value = vorn::ParseNumber(host_.RecordValue(row), host_.DecimalSeparator());
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        errorText = "invalid field value in " + field;
        failureCause_.text = FieldValueCause(host_.RecordValue(row), host_.DecimalSeparator());
        return;
    }
    try {
        calc_.SetVariable(operands.name, value, operands.nameCell);
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        errorText = "error setting variable " + operands.name;
        failureCause_.text = EvaluationCause(std::current_exception(), operands.name);
        return;
    }
    errorText.clear();
}

// variable "set " field: the variable's value, formatted, into the field
void Interpreter::SetFieldStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands =
        OperandsFor(line, scratch, [&](Operands& cut) { CutFieldStatement(line, "set ", cut); });
    const std::string& field = operands.expression;
    const int row = FindField(field);
    if (row < 0) {
        errorText = "Set Error";
        failureCause_ = MissingFieldCause(host_, field, TypedField(line, "set "));
        return;
    }
    try {
        char text[kLongestNumberText];
        const char* end = WriteNumber(text, calc_.GetVariable(operands.name, operands.nameCell), host_.DecimalSeparator());
        host_.SetRecordValue(row, std::string_view(text, static_cast<std::size_t>(end - text)));
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        errorText = "error setting field " + field;
        return;
    }
    errorText.clear();
}

}  // namespace vorn
