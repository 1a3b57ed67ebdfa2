// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/Interpreter.h"
#include "interpreter/Operands.h"
#include "interpreter/TextTerms.h"

#include <new>

namespace vorn {

int Interpreter::FindLabel(const std::string& name) {
    const std::string label = "label " + name;
    if (!running_) {
        for (std::size_t i = 0; i < ProgramLines.size(); ++i)
            if (SameTextIgnoringCase(ProgramLines[i], label)) return static_cast<int>(i);
        return -1;
    }
    if (!labelLinesIndexed_) {
        // Only a line that begins with "label " in some letter case can equal the text.
        for (std::size_t i = 0; i < ProgramLines.size(); ++i)
            if (PositionLowerCased(std::string_view(ProgramLines[i]).substr(0, 6), "label ") == 1)
                labelLines_.emplace(CaseKey(ProgramLines[i]), static_cast<int>(i));
        labelLinesIndexed_ = true;
    }
    auto found = labelLines_.find(CaseKey(label));
    return found == labelLines_.end() ? -1 : found->second;
}

// "goto " name: the keyword is searched as typed
void Interpreter::GotoStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::size_t p = Position(line, "goto ");
        const std::string name(Trimmed(TextFrom(line, p + 5)));
        cut.target = FindLabel(name);
        if (cut.target < 0) cut.failure = "label " + name + " not found";
    });
    if (!operands.failure.empty()) {
        errorText = operands.failure;
        return;
    }
    ProgramCounter = operands.target;
    errorText.clear();
}

// "if " condition "then " name ["else " name]: both labels must exist before the condition is
// evaluated, whichever branch is taken
void Interpreter::IfStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::string_view text = line;
        const std::size_t p = Position(text, "then ");
        if (p == 0) {
            cut.failure = "Missing then keyword";
            return;
        }
        const std::string_view targets = Trimmed(TextFrom(text, p + 5));
        const std::size_t q = Position(targets, "else ");
        const bool hasElse = q > 0;
        const std::string thenName(hasElse ? Trimmed(TextBefore(targets, q)) : targets);
        cut.target = FindLabel(thenName);
        if (cut.target < 0) {
            cut.failure = "label " + thenName + " not found";
            return;
        }
        if (hasElse) {
            const std::string elseName(Trimmed(TextFrom(targets, q + 5)));
            cut.elseTarget = FindLabel(elseName);
            if (cut.elseTarget < 0) {
                cut.failure = "label " + elseName + " not found";
                return;
            }
        }
        const std::string_view head = TextBefore(text, p);
        const std::size_t r = Position(head, "if ");
        cut.condition = std::make_unique<ConditionParts>(CutCondition(Trimmed(TextFrom(head, r + 3))));
    });
    if (!operands.failure.empty()) {
        errorText = operands.failure;
        return;
    }
    const bool truth = EvaluateCondition(*operands.condition, errorText);
    if (scratch) [[unlikely]]
        KeepRefusal(line, scratch);
    if (!errorText.empty()) return;
    if (truth)
        ProgramCounter = operands.target;
    else if (operands.elseTarget >= 0)
        ProgramCounter = operands.elseTarget;
}

// "repeat": marks this line as the loop's start; the text around it is ignored
void Interpreter::RepeatStatement(const std::string&, std::string& errorText) {
    RepeatMark = ProgramCounter;
    errorText.clear();
}

// "until " condition: a false condition goes back to the line after the last REPEAT run
void Interpreter::UntilStatement(const std::string& line, std::string& errorText) {
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::size_t p = Position(line, "until ");
        cut.condition = std::make_unique<ConditionParts>(CutCondition(Trimmed(TextFrom(line, p + 6))));
    });
    const bool truth = EvaluateCondition(*operands.condition, errorText);
    if (scratch) [[unlikely]]
        KeepRefusal(line, scratch);
    if (errorText.empty() && !truth) ProgramCounter = RepeatMark;
}

// "margin " low "," high: a limit that converts is kept even when the other one does not
void Interpreter::MarginStatement(const std::string& line, std::string& errorText) {
    errorText = "missing margin limit";
    const std::size_t p = Position(line, "margin ");
    const std::string_view limits = Trimmed(TextFrom(line, p + 7));
    const std::size_t c = Position(limits, ",");
    if (c == 0) return;

    const std::string lowText(Trimmed(TextBefore(limits, c)));
    const std::string highText(Trimmed(TextFrom(limits, c + 1)));
    bool lowConverted = true, highConverted = true;
    try {
        LowMargin = ParseNumber(lowText);
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        lowConverted = false;
    }
    try {
        HighMargin = ParseNumber(highText);
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        highConverted = false;
    }
    if (!highConverted)
        errorText = "invalid high margin";
    else if (!lowConverted)
        errorText = "invalid low margin";
    else
        errorText.clear();
}

// "untilmargin " name: loops back while the value lies outside the limits (limits included
// inside); a variable that does not exist reads 0
void Interpreter::UntilMarginStatement(const std::string& line, std::string& errorText) {
    errorText = "unknown variable";
    std::unique_ptr<Operands> scratch;
    const Operands& operands = OperandsFor(line, scratch, [&](Operands& cut) {
        const std::size_t p = Position(line, "untilmargin ");
        cut.name = Trimmed(TextFrom(line, p + 12));
    });
    const long double value = calc_.GetVariable(operands.name, operands.nameCell);
    if (value < LowMargin || value > HighMargin) ProgramCounter = RepeatMark;
    errorText.clear();
}

}  // namespace vorn
