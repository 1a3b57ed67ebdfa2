// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/FailureCauses.h"

#include <algorithm>
#include <new>
#include <set>

#include "calc/CalculatorComponent.h"
#include "calc/Exceptions.h"
#include "calc/FunctionLibrary.h"
#include "interpreter/InterpreterHost.h"
#include "interpreter/QuotedText.h"
#include "interpreter/TextTerms.h"

namespace vorn {

namespace {

// Enough names to recognise the table by, on one line.
constexpr int kFieldsListed = 12;

std::string Quoted(std::string_view text) { return QuotedText(text); }

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The comparison is exact, so the word must already be upper-cased, as UnknownName passes it. PI
// is tested apart from the two function tables.
bool IsFunctionName(std::string_view upper) {
    if (upper == "PI") return true;
    for (const auto& entry : calc::OneArgumentFunctions())
        if (entry.name == upper) return true;
    for (const auto& entry : calc::TwoArgumentFunctions())
        if (entry.name == upper) return true;
    return false;
}

// The first name of the expression that is neither a variable nor a function; empty when every
// name is known (or one holds MOD or DIV, which the engine may cut out of a name).
std::string UnknownName(std::string_view expression, const TkwCalc& calc) {
    // The upper-cased words are looked up exactly in this set, so the search counts on
    // VariableNames giving upper-case names.
    const std::vector<std::string> variables = calc.VariableNames();
    const std::set<std::string> known(variables.begin(), variables.end());
    const std::string upper = UpperCased(expression);
    for (std::size_t at = 0; at < upper.size();) {
        if (!IsNameChar(upper[at])) {
            ++at;
            continue;
        }
        // A word is the longest run of name characters: "a1+2*b" gives A1, 2 and B, in that order.
        std::size_t end = at;
        while (end < upper.size() && IsNameChar(upper[end])) ++end;
        const std::string word = upper.substr(at, end - at);
        at = end;
        // A run that starts with a digit is skipped whole, so the E5 of "1E5" is not taken for a
        // name.
        if (word[0] >= '0' && word[0] <= '9') continue;
        // This gives up the whole search, not just the word: later names stay untested and
        // SyntaxErrorCause falls back on the engine's own message.
        if (word.find("MOD") != std::string::npos || word.find("DIV") != std::string::npos) return {};
        if (!IsFunctionName(word) && !known.contains(word)) return word;
    }
    return {};
}

// The engine's message without its line breaks, which it puts between the parts it could not read.
std::string OnOneLine(std::string_view message) {
    std::string text;
    for (char c : message) {
        if (c == '\r' || c == '\n') {
            // A run of line breaks becomes one space and leading ones vanish; with the trailing
            // spaces cut below, "a\r\nb\r\n" gives "a b".
            if (!text.empty() && text.back() != ' ') text += ' ';
        } else {
            text += c;
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string EvaluationCause(const std::exception_ptr& error, std::string_view name) {
    // Rethrowing lets the handlers sort the error by type. They are tried in order, so Exception
    // must stay behind the ones with their own words, or it would catch any that derive from it.
    try {
        if (error) std::rethrow_exception(error);
    } catch (const EZeroDivide&) {
        return "division by zero";
    } catch (const EDivByZero&) {
        return "division by zero";
    } catch (const EOverflow&) {
        return "the result lies beyond the range of numbers";
    } catch (const EInvalidOp&) {
        return "the operation has no result for these values";
    } catch (const EBadName& bad) {
        return Quoted(name.empty() ? std::string_view(bad.Message()) : name) + " is no variable name";
    } catch (const Exception& other) {
        return OnOneLine(other.Message());
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (...) {
    }
    // Reached with a null error or a type no handler words; the empty text leaves the statement's
    // message to stand alone.
    return {};
}

FailureCause MissingFieldCause(const InterpreterHost& host, std::string_view field, std::string_view typed) {
    const int rows = host.RecordRowCount();
    std::string names;
    int listed = 0;
    bool anyName = false;
    for (int row = 0; row < rows; ++row) {
        // Copied, because the view RecordName gives is good only until the next call.
        const std::string name(host.RecordName(row));
        if (name.empty()) continue;
        anyName = true;
        // The thirteenth named row only adds ", ..." and ends the loop, so a page of exactly
        // twelve names is listed without it.
        if (listed == kFieldsListed) {
            names += ", ...";
            break;
        }
        names += (listed++ ? ", " : "") + name;
    }
    // Rows without a name do not count: a page that has only such rows is reported as showing no
    // record.
    if (!anyName) return {"no record is shown", true};
    std::string text = "no field named " + Quoted(field);
    if (typed != field) text += " (the blanks of " + Quoted(typed) + " are dropped)";
    return {text + " (fields: " + names + ")", false};
}

std::string FieldValueCause(std::string_view value, char decimalSeparator) {
    if (Trimmed(value).empty()) return "the field is empty";
    return Quoted(value) + " is not a number (the decimal separator is " + Quoted(std::string(1, decimalSeparator)) +
           ")";
}

std::string SyntaxErrorCause(const Exception& error, std::string_view expression, std::string_view line,
                             const TkwCalc& calc) {
    std::string text = Quoted(expression);
    // An empty expression would be found at position 0 of any line, so it gets no column.
    // Otherwise the first occurrence counts, from 1: "a*" in "b = a*" is found at 4 and reported
    // as column 5.
    const std::size_t at = expression.empty() ? std::string_view::npos : line.find(expression);
    if (at != std::string_view::npos) text += " at column " + std::to_string(at + 1);
    text += " does not compile: ";
    // Only a syntax error is searched for an unknown name; any other exception keeps its own
    // message.
    const std::string unknown = dynamic_cast<const ESyntaxError*>(&error) ? UnknownName(expression, calc) : "";
    if (!unknown.empty()) return text + "no variable is named " + unknown;
    // The engine's message names the parts it could not read after its first line break.
    const std::string& message = error.Message();
    const std::size_t parts = message.find('\r');
    if (dynamic_cast<const ESyntaxError*>(&error) && parts != std::string::npos) {
        std::string pieces;
        std::size_t from = parts + 1;
        // The last piece has no break after it, so it ends at the message's size and from then
        // passes that size, which ends the loop.
        while (from <= message.size()) {
            std::size_t to = message.find('\r', from);
            if (to == std::string::npos) to = message.size();
            std::string_view piece = Trimmed(std::string_view(message).substr(from, to - from));
            // The engine reads the text upper-cased: the piece is quoted as the expression writes it.
            const std::size_t found = piece.empty() ? std::string::npos : UpperCased(expression).find(piece);
            // The position found in the upper-cased text is used in the original, which works
            // because both have the same length: piece "#AB" of "1+#ab" is found at 2 and quoted
            // as "#ab".
            if (found != std::string::npos) piece = expression.substr(found, piece.size());
            if (!piece.empty()) pieces += (pieces.empty() ? "" : " and ") + Quoted(piece);
            from = to + 1;
        }
        // When all pieces are blank, the whole message is given on one line instead.
        if (!pieces.empty()) return text + "the engine cannot read " + pieces;
    }
    return text + OnOneLine(message);
}

}  // namespace vorn
