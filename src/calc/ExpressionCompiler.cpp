// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpressionCompiler.h"

#include <array>
#include <cmath>
#include <limits>

#include "Arithmetic.h"
#include "Exceptions.h"

namespace vorn::calc {
namespace {

// Where an operand's value comes from while the list is being built: a variable's own cell or
// a cell of the compiled form (a constant or a deeper operation's result), by index.
struct CellReference {
    // When set, this wins over `cell`, because `resolve` in Link tests it first. A reference left
    // at both defaults is an operand that is not used, and it resolves to null.
    double* variable = nullptr;
    std::int32_t cell = -1;
};

// Operands and result are kept as indices, not addresses, because the list of values still grows
// during the walk and may move. Link turns them into pointers once the number of cells is final.
struct PendingOperation {
    std::uint8_t kind = kindVariable;
    OperationRoutine routine = nullptr;
    CellReference operand1, operand2;
    std::int32_t result = -1;
};

// Visit sends powers to PowerKind instead, since their kind also depends on the exponent.
std::uint8_t KindOfForm(Form form) {
    switch (form) {
        case Form::variable: return kindVariable;
        case Form::number: return kindNumber;
        case Form::negation: return kindNegation;
        case Form::sum: return kindSum;
        case Form::difference: return kindDifference;
        case Form::product: return kindProduct;
        case Form::integerQuotient: return kindIntegerQuotient;
        case Form::remainder: return kindRemainder;
        case Form::quotient: return kindQuotient;
        case Form::power: return kindGeneralPower;
        case Form::function1: return kindFunction1;
        case Form::function2: return kindFunction2;
    }
    return kindVariable;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_'; }

// A term of such a chain: a whole number, or the name of a variable that holds no DIV or MOD
// (which could be read as an operator inside it).
bool IsChainTerm(std::string_view term, const VariableList& variables) {
    if (term.empty()) return false;
    if (IsDigit(term.front())) {
        for (char c : term)
            if (!IsDigit(c)) return false;
        return true;
    }
    return term.find("DIV") == std::string_view::npos && term.find("MOD") == std::string_view::npos &&
           variables.Find(term) != nullptr;
}

// A chain of numbers and variables joined by one operator, + - * or / ("1+1+...+1"), has one
// operation on each level, as the walk meets them; when they are more than the levels hold, the walk
// fails on its way down whatever the terms are, so the text is refused in one pass, before the
// grouping builds its tables over the whole text.
bool OneOperatorChainDeeperThanTheLevels(std::string_view text, const VariableList& variables) {
    char joiner = 0;
    std::size_t operations = 0;
    std::size_t termStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsNameCharacter(text[i])) continue;
        // A sign, an empty term, a second kind of operator or any other character: not such a chain.
        if (!IsChainTerm(text.substr(termStart, i - termStart), variables)) return false;
        if (i == text.size()) break;
        const char c = text[i];
        if ((c != '+' && c != '-' && c != '*' && c != '/') || (joiner != 0 && c != joiner)) return false;
        joiner = c;
        ++operations;
        termStart = i + 1;
    }
    return operations > static_cast<std::size_t>(maxNesting);
}

// Square, cube and fourth power count as one operand because the kind itself carries the exponent.
// The integer power is not among them: its exponent stays a second operand with a cell of its own.
bool HasOneOperand(std::uint8_t kind) {
    return kind == kindNegation || kind == kindSquare || kind == kindCube ||
           kind == kindFourthPower || kind == kindFunction1;
}

// Serves one compilation: Build adds to the rows and values without clearing them first.
class Builder {
public:
    Builder(ExpressionForms& forms) : forms_(forms) {}

    CompiledExpression Build(Span whole) {
        rows_[0].push_back({});  // the placeholder that receives the whole expression's value
        // The root is written to the placeholder's first operand, where Link looks for a lone
        // leaf. The two flags are examined only after the whole walk, so a syntax, nesting or
        // complexity error anywhere in the text is thrown ahead of them.
        Visit(whole, 0, 0, 1);
        // A literal beyond the double range, then a power exponent beyond the 64-bit range.
        if (literalOverflow_) RaiseOverflow();
        if (exponentInvalid_) RaiseInvalidOp();
        return Link();
    }

private:
    // The power kind follows from a literal exponent: 2, 3 and 4 have their own kinds, any other
    // whole number in the signed 32-bit range the integer power, everything else the general one.
    std::uint8_t PowerKind(const std::optional<double>& exponent) {
        if (!exponent) return kindGeneralPower;
        const double e = *exponent;
        // The range must be checked before the cast, since converting a double outside the 64-bit
        // range is undefined. Written as a negation, the test also catches NaN. An exponent of
        // 1E19 exceeds 2^63, about 9.22E18, and sets the flag.
        if (!(e >= -0x1.0p63 && e < 0x1.0p63)) {
            exponentInvalid_ = true;
            return kindGeneralPower;
        }
        const auto whole = static_cast<std::int64_t>(e);
        // Casting back exposes a fraction: 2.5 becomes 2, which differs from 2.5, so the general
        // power is used. 3000000000 is whole but above 2147483647, so it takes the general power
        // too.
        if (static_cast<double>(whole) != e || whole < std::numeric_limits<std::int32_t>::min() ||
            whole > std::numeric_limits<std::int32_t>::max())
            return kindGeneralPower;
        if (whole == 2) return kindSquare;
        if (whole == 3) return kindCube;
        if (whole == 4) return kindFourthPower;
        return kindIntegerPower;
    }

    std::int32_t NewCell(double value) {
        values_.push_back(value);
        return static_cast<std::int32_t>(values_.size() - 1);
    }

    // The reference points into a row and is lost when that row grows, so use it at once and do
    // not keep it across a Visit.
    CellReference& Target(int level, int column, int side) {
        PendingOperation& op = rows_[level][column];
        return side == 1 ? op.operand1 : op.operand2;
    }

    // Operator terms are met in pre-order, so within a level the columns follow the
    // left-to-right order of the terms.
    void Visit(Span term, int level, int column, int side) {
        std::optional<Reading> reading = forms_.Classify(term);
        if (!reading) throw ESyntaxError(forms_.SyntaxErrorMessage(term));
        if (reading->form == Form::variable) {
            Target(level, column, side).variable = reading->variable;
            return;
        }
        if (reading->form == Form::number) {
            if (std::isinf(reading->number)) literalOverflow_ = true;
            Target(level, column, side).cell = NewCell(reading->number);
            return;
        }
        const int below = level + 1;
        // This must come before the row is indexed: the rows run from 0 to 20, so an operation
        // below level 20 has no row. Variables and numbers open no level and are still accepted
        // there.
        if (below > maxNesting) throw ETooManyNestings("Expression contains too many nestings");
        // With 50 operations in the row, the next one gives 51 and is refused.
        if (rows_[below].size() + 1 > static_cast<std::size_t>(maxOperationsPerLevel))
            throw EExpressionTooComplex("Expression is too complex");
        PendingOperation op;
        op.kind = reading->form == Form::power ? PowerKind(reading->exponent)
                                               : KindOfForm(reading->form);
        op.routine = reading->routine;
        op.result = NewCell(0);
        Target(level, column, side).cell = op.result;
        // The row keeps a copy, so the operands found below are written through Target to that
        // copy and not to the local `op`.
        rows_[below].push_back(op);
        const int own = static_cast<int>(rows_[below].size() - 1);
        // For A+B*C the sum takes level 1 and cell 0, and A becomes its first operand. The product
        // then takes level 2 and cell 1, which becomes the sum's second operand.
        Visit(reading->left, below, own, 1);
        // For A^2 the right side is never visited, so the 2 gets no cell.
        if (!HasOneOperand(op.kind)) Visit(reading->right, below, own, 2);
    }

    CompiledExpression Link() {
        CompiledExpression compiled;
        compiled.cellCount = values_.size();
        // A lone variable creates no cells, so the extra element keeps the array from having zero
        // length. It is not counted in `cellCount`.
        compiled.cells = std::make_unique<double[]>(values_.size() + 1);
        for (std::size_t i = 0; i < values_.size(); ++i) compiled.cells[i] = values_[i];
        // The addresses stay valid when the compiled form is moved, because the move hands over
        // the same heap array.
        auto resolve = [&](const CellReference& ref) -> double* {
            if (ref.variable) return ref.variable;
            if (ref.cell >= 0) return &compiled.cells[static_cast<std::size_t>(ref.cell)];
            return nullptr;
        };
        int deepest = 0;
        for (int level = 1; level <= maxNesting; ++level)
            if (!rows_[level].empty()) deepest = level;
        if (deepest == 0) {
            // A single variable or number: the placeholder alone, its result the leaf's cell.
            OperationRecord leaf;
            leaf.Kind = kindVariable;
            leaf.Operand1 = resolve(rows_[0][0].operand1);
            // For a lone variable this is the variable's own storage and not one of `cells`, so it
            // has to outlive the compiled form.
            leaf.Result = resolve(rows_[0][0].operand1);
            compiled.operations.push_back(leaf);
            return compiled;
        }
        // An operation's operands lie one level deeper, so going upwards puts each operand's
        // operation before the one that uses it. Level 1 holds only the root, which therefore
        // comes last.
        for (int level = deepest; level >= 1; --level) {
            for (const PendingOperation& pending : rows_[level]) {
                OperationRecord op;
                op.Kind = pending.kind;
                op.Routine = pending.routine;
                op.Operand1 = resolve(pending.operand1);
                op.Operand2 = resolve(pending.operand2);
                op.Result = &compiled.cells[static_cast<std::size_t>(pending.result)];
                compiled.operations.push_back(op);
            }
        }
        return compiled;
    }

    ExpressionForms& forms_;
    std::array<std::vector<PendingOperation>, maxNesting + 1> rows_;
    std::vector<double> values_;
    bool literalOverflow_ = false;
    bool exponentInvalid_ = false;
};

}  // namespace

CompiledExpression CompileExpression(std::string_view text, const VariableList& variables,
                                     const FunctionList& functions1,
                                     const FunctionList& functions2, NumberFormat format) {
    return CompileExpression(text, variables, functions1, functions2, format,
                             LongestNamesOf(variables, functions1, functions2));
}

CompiledExpression CompileExpression(std::string_view text, const VariableList& variables,
                                     const FunctionList& functions1,
                                     const FunctionList& functions2, NumberFormat format,
                                     LongestNames longest) {
    return CompileExpression(text, variables, functions1, functions2, format, longest, 0);
}

CompiledExpression CompileExpression(std::string_view text, const VariableList& variables,
                                     const FunctionList& functions1,
                                     const FunctionList& functions2, NumberFormat format,
                                     LongestNames longest, std::uint64_t workLimit) {
    // trimmed first, so the text is copied once
    const std::size_t first = text.find_first_not_of(' ');
    std::string upper(first == std::string_view::npos
                          ? std::string_view()
                          : text.substr(first, text.find_last_not_of(' ') - first + 1));
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.find(' ') != std::string::npos) throw EExpressionHasBlanks("Expression has blanks");
    std::size_t opening = 0, closing = 0;
    for (char c : upper) {
        opening += c == '(';
        closing += c == ')';
    }
    if (opening != closing) throw EMissMatchingBracket("Missing brackets in expression");
    // Positions are kept in 30 bits while the grouping is decided.
    if (upper.size() >= (std::size_t{1} << 30)) throw EExpressionTooComplex("Expression is too complex");
    if (OneOperatorChainDeeperThanTheLevels(upper, variables)) throw ETooManyNestings("Expression contains too many nestings");
    ExpressionForms forms(upper, variables, functions1, functions2, format, longest,
                          workLimit ? workLimit : WorkBudget(upper.size()));
    Builder builder(forms);
    return builder.Build(forms.StripBrackets(forms.Whole()));
}

// A lone variable or number still gives one line, since Link adds a record for it.
std::string DumpOperations(const CompiledExpression& compiled) {
    std::string dump;
    for (const OperationRecord& op : compiled.operations) {
        dump += std::to_string(op.Kind);
        dump += '\n';
    }
    return dump;
}

}  // namespace vorn::calc
