// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/ConvertError.h"
#include "interpreter/Interpreter.h"
#include "interpreter/NumberText.h"
#include "interpreter/Operands.h"
#include "interpreter/TextTerms.h"

#include <new>

namespace vorn {

namespace {

// An answer that is no number comes before a name that is none: the answer is read first.
std::string InputCause(const std::exception_ptr& error, const std::string& answer, const std::string& name,
                       char decimalSeparator) {
    try {
        std::rethrow_exception(error);
    } catch (const EConvertError&) {
        return FieldValueCause(answer, decimalSeparator);
    } catch (...) {
    }
    if (name.empty()) return "the line names no variable before \"input \"";
    return EvaluationCause(error, name);
}

}  // namespace

// name "input " prompt: the keyword is searched as typed, although the line was recognised in
// any letter case; the dialog is shown before the name is tested
void Interpreter::InputStatement(const std::string& line, std::string& errorText) {
    errorText = "Input Error";
    const std::size_t p = Position(line, "input ");
    const std::string name(Trimmed(TextBefore(line, p)));
    const std::string prompt(Trimmed(TextFrom(line, p + 6)));
    std::string answer;
    try {
        answer = host_.AskInput(prompt);
        // A box the user left stops the run, and its answer is not stored.
        if (StopRequested) {
            errorText.clear();
            return;
        }
        if (host_.InputEnded()) {
            errorText = "end of input";
            return;
        }
        calc_.SetVariable(name, ParseNumber(answer));
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        failureCause_.text = InputCause(std::current_exception(), answer, name, host_.DecimalSeparator());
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
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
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
        char text[kLongestNumberText];
        const char* end = WriteNumber(text, calc_.GetVariable(operands.name, operands.nameCell), host_.DecimalSeparator());
        host_.InsertOutputLine(std::string_view(text, static_cast<std::size_t>(end - text)));
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        errorText = "Print Error";
        return;
    }
    errorText.clear();
}

}  // namespace vorn
