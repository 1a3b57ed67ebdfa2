#include "interpreter/Interpreter.h"
#include "interpreter/TextTerms.h"

namespace vorn {

namespace {

struct FieldOperands {
    std::string variable;  // trimmed, letters as written
    std::string field;     // every blank removed, letters as written
};

// variable keyword field: the keyword is found in any letter case, also inside a word
FieldOperands CutFieldStatement(const std::string& line, std::string_view keyword) {
    const std::size_t p = PositionLowerCased(line, keyword);
    return {std::string(Trimmed(TextBefore(line, p))), WithoutBlanks(TextFrom(line, p + keyword.size()))};
}

}  // namespace

int Interpreter::FindField(const std::string& name) const {
    const int rows = host_.RecordRowCount();
    for (int i = 0; i < rows; ++i)
        if (SameTextIgnoringCase(host_.RecordName(i), name)) return i;
    return -1;
}

// variable "get " field: the field's value, read as a number, into the variable
void Interpreter::GetFieldStatement(const std::string& line, std::string& errorText) {
    errorText = "Get Error";
    const FieldOperands operands = CutFieldStatement(line, "get ");
    const int row = FindField(operands.field);
    if (row < 0) return;
    long double value = 0;
    try {
        value = ParseNumber(host_.RecordValue(row));
    } catch (...) {
        errorText = "invalid field value in " + operands.field;
        return;
    }
    try {
        calc_.SetVariable(operands.variable, value);
    } catch (...) {
        errorText = "error setting variable " + operands.variable;
        return;
    }
    errorText.clear();
}

// variable "set " field: the variable's value, formatted, into the field
void Interpreter::SetFieldStatement(const std::string& line, std::string& errorText) {
    errorText = "Set Error";
    const FieldOperands operands = CutFieldStatement(line, "set ");
    const int row = FindField(operands.field);
    if (row < 0) return;
    try {
        host_.SetRecordValue(row, FormatNumber(calc_.GetVariable(operands.variable)));
    } catch (...) {
        errorText = "error setting field " + operands.field;
        return;
    }
    errorText.clear();
}

}  // namespace vorn
