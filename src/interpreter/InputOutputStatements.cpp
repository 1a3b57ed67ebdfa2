// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/Interpreter.h"
#include "interpreter/NumberText.h"
#include "interpreter/Operands.h"
#include "interpreter/TextTerms.h"

namespace vorn {

// name "input " prompt: the keyword is searched as typed, although the line was recognised in
// any letter case; the dialog is shown before the name is tested
void Interpreter::InputStatement(const std::string& line, std::string& errorText) {
    errorText = "Input Error";
    const std::size_t p = Position(line, "input ");
    const std::string name(Trimmed(TextBefore(line, p)));
    const std::string prompt(Trimmed(TextFrom(line, p + 6)));
    try {
        const std::string answer = host_.AskInput(prompt);
        if (host_.InputEnded()) {
            errorText = "end of input";
            return;
        }
        calc_.SetVariable(name, ParseNumber(answer));
    } catch (...) {
        return;
    }
    errorText.clear();
}

// name "output " text: the value is formatted like PRINT's but shown nowhere, and the text after
// the keyword is not used; the statement changes nothing
void Interpreter::OutputStatement(const std::string& line, std::string& errorText) {
    errorText = "Output Error";
    const std::size_t p = Position(line, "output ");
    const std::string name(Trimmed(TextBefore(line, p)));
    try {
        static_cast<void>(FormatNumber(calc_.GetVariable(name)));
    } catch (...) {
        return;
    }
    errorText.clear();
}

// "print " name: the name loses every blank; the text before the keyword is ignored
void Interpreter::PrintStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::size_t p = PositionLowerCased(line, "print ");
        cut.name = WithoutBlanks(Trimmed(TextFrom(line, p + 6)));
    });
    try {
        char line[kLongestNumberText];
        const char* end = WriteNumber(line, calc_.GetVariable(operands.name, operands.nameCell), host_.DecimalSeparator());
        host_.InsertOutputLine(std::string_view(line, static_cast<std::size_t>(end - line)));
    } catch (...) {
        errorText = "Print Error";
        return;
    }
    errorText.clear();
}

}  // namespace vorn
