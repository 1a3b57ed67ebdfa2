#include "ExpressionForms.h"

#include <algorithm>

#include "Exceptions.h"

namespace vorn::calc {

enum ExpressionForms::Test : std::uint8_t {
    testValidExpression = 0,
    testNegation,
    testSum,
    testDifference,
    testProduct,
    testIntegerQuotient,
    testRemainder,
    testQuotient,
    testPower,
    testFunction1,
    testFunction2,
};

namespace {

// Tests nested deeper than this are answered separately, so bracket towers and long chains
// never exhaust the stack.
constexpr std::uint32_t maxNestedTests = 500;
// The work one compilation may spend deciding how a text groups; only texts of many thousand
// operators that split in many ways reach it.
constexpr std::uint64_t workLimit = 3'000'000;

constexpr std::uint32_t Bit(Form form) { return 1U << static_cast<unsigned>(form); }

constexpr std::uint32_t functions = Bit(Form::function1) | Bit(Form::function2);
constexpr std::uint32_t factorForms = Bit(Form::integerQuotient) | Bit(Form::remainder) |
                                      Bit(Form::quotient) | Bit(Form::power) | functions;
// The forms each side of each operator may take besides a variable, a number and a bracket:
//   a + b     a: negation, difference, product, DIV, MOD, quotient, power, call
//             b: sum, difference, product, DIV, MOD, quotient, power, call
//   a - b     a: difference, product, DIV, MOD, quotient, power, call
//             b: product, DIV, MOD, quotient, power, call
//   a * b     a: negation, DIV, MOD, quotient, power, call;  b: product, DIV, MOD, quotient,
//             power, call
//   a DIV b, a MOD b, a / b
//             a: negation, DIV, MOD, quotient, power, call;  b: power, call
//   a ^ b     a and b: call
constexpr std::uint32_t sumLeft = Bit(Form::negation) | Bit(Form::difference) |
                                  Bit(Form::product) | factorForms;
constexpr std::uint32_t sumRight = Bit(Form::sum) | Bit(Form::difference) |
                                   Bit(Form::product) | factorForms;
constexpr std::uint32_t differenceLeft = Bit(Form::difference) | Bit(Form::product) | factorForms;
constexpr std::uint32_t differenceRight = Bit(Form::product) | factorForms;
constexpr std::uint32_t productLeft = Bit(Form::negation) | factorForms;
constexpr std::uint32_t productRight = Bit(Form::product) | factorForms;
constexpr std::uint32_t factorLeft = Bit(Form::negation) | factorForms;
constexpr std::uint32_t factorRight = Bit(Form::power) | functions;
constexpr std::uint32_t powerSides = functions;

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

ExpressionForms::ExpressionForms(std::string_view text, const VariableList& variables,
                                 const FunctionList& functions1, const FunctionList& functions2,
                                 NumberFormat format)
    : text_(text),
      variables_(variables),
      functions1_(functions1),
      functions2_(functions2),
      format_(format) {
    const std::size_t n = text.size();
    depth_.resize(n + 1);
    lastNonName_.resize(n + 1);
    lastNonNumber_.resize(n + 1);
    std::int32_t depth = 0, nonName = -1, nonNumber = -1;
    for (std::size_t i = 0; i < n; ++i) {
        depth_[i] = depth;
        lastNonName_[i] = nonName;
        lastNonNumber_[i] = nonNumber;
        const char c = text[i];
        const auto position = static_cast<std::uint32_t>(i);
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (!IsNameCharacter(c)) nonName = static_cast<std::int32_t>(i);
        if (!IsNumberCharacter(c, format)) nonNumber = static_cast<std::int32_t>(i);
        switch (c) {
            case '+': plus_.push_back(position); break;
            case '-': minus_.push_back(position); break;
            case '*': times_.push_back(position); break;
            case '/': slash_.push_back(position); break;
            case '^': caret_.push_back(position); break;
            case ',': comma_.push_back(position); break;
            case '(': open_.push_back(position); break;
            default: break;
        }
        if (i + 3 <= n && text.substr(i, 3) == "DIV") divWords_.push_back(position);
        if (i + 3 <= n && text.substr(i, 3) == "MOD") modWords_.push_back(position);
    }
    depth_[n] = depth;
    lastNonName_[n] = nonName;
    lastNonNumber_[n] = nonNumber;
    // closedAt_[i]: the first position after i where the depth falls below the depth at i
    closedAt_.resize(n + 1);
    std::vector<std::uint32_t> open;
    for (std::size_t i = n + 1; i-- > 0;) {
        while (!open.empty() && depth_[open.back()] >= depth_[i]) open.pop_back();
        closedAt_[i] = open.empty() ? static_cast<std::uint32_t>(n + 1) : open.back();
        open.push_back(static_cast<std::uint32_t>(i));
    }
    // matchingOpen_[i]: for a ")" at i, the position of its "(", or n when it has none
    matchingOpen_.assign(n, static_cast<std::uint32_t>(n));
    std::vector<std::uint32_t> pending;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '(') pending.push_back(static_cast<std::uint32_t>(i));
        if (text[i] == ')' && !pending.empty()) {
            matchingOpen_[i] = pending.back();
            pending.pop_back();
        }
    }
    // the free signs by depth (see LastFreeSign), and the signs that are no exponent's
    std::int32_t lowest = 0, highest = 0;
    for (std::int32_t d : depth_) {
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    lowestDepth_ = lowest;
    freeSigns_.resize(static_cast<std::size_t>(highest - lowest) + 1);
    for (std::size_t i = 1; i < n; ++i) {
        if (text[i] != '+' && text[i] != '-') continue;
        const char before = text[i - 1];
        if (before != 'E') signsOutsideExponents_.push_back(static_cast<std::uint32_t>(i));
        if (std::string_view("E*/^VD(,+-").find(before) == std::string_view::npos)
            freeSigns_[static_cast<std::size_t>(depth_[i] - lowest)].push_back(
                static_cast<std::uint32_t>(i));
    }
    for (const auto& entry : variables_)
        longestName_ = std::max<std::size_t>(longestName_, entry.first.size());
}

const std::vector<std::uint32_t>& ExpressionForms::Occurrences(char op) const {
    switch (op) {
        case '+': return plus_;
        case '-': return minus_;
        case '*': return times_;
        case '/': return slash_;
        case '^': return caret_;
        case ',': return comma_;
        default: return open_;
    }
}

std::optional<std::uint32_t> ExpressionForms::FirstIn(const std::vector<std::uint32_t>& list,
                                                      Span span) const {
    auto it = std::lower_bound(list.begin(), list.end(), span.begin);
    if (it == list.end() || *it >= span.end) return std::nullopt;
    return *it;
}

std::optional<std::uint32_t> ExpressionForms::LastBefore(const std::vector<std::uint32_t>& list,
                                                         std::uint32_t end) const {
    auto it = std::lower_bound(list.begin(), list.end(), end);
    if (it == list.begin()) return std::nullopt;
    return *(it - 1);
}

bool ExpressionForms::IsVariable(Span span) const {
    if (span.empty() || span.size() > longestName_) return false;
    if (lastNonName_[span.end] >= static_cast<std::int32_t>(span.begin)) return false;
    return variables_.find(Text(span)) != variables_.end();
}

bool ExpressionForms::IsNumber(Span span) const {
    if (span.empty()) return false;
    if (lastNonNumber_[span.end] >= static_cast<std::int32_t>(span.begin)) {
        const std::string_view text = Text(span);
        return text == "PI" || text == "-PI";
    }
    return ReadNumber(Text(span), format_).has_value();
}

bool ExpressionForms::Bracketed(Span span) {
    if (span.size() < 3 || text_[span.begin] != '(' || text_[span.end - 1] != ')') return false;
    return Check(testValidExpression, {span.begin + 1, span.end - 1}) >= 0;
}

Span ExpressionForms::StripBrackets(Span term) {
    while (term.size() >= 3 && text_[term.begin] == '(' && text_[term.end - 1] == ')' &&
           Solve(testValidExpression, {term.begin + 1, term.end - 1}) >= 0)
        term = {term.begin + 1, term.end - 1};
    return term;
}

// A variable, a number and a bracketed text always qualify as an operand; the forms given
// qualify as well.
bool ExpressionForms::Operand(Span span, std::uint32_t forms) {
    if (span.empty()) return false;
    if (IsVariable(span) || IsNumber(span) || Bracketed(span)) return true;
    for (std::uint8_t test = testNegation; test <= testFunction2 && !deferred_; ++test) {
        const Form form = static_cast<Form>(test + 1);
        if ((forms & Bit(form)) && Plausible(static_cast<Test>(test), span) &&
            Check(static_cast<Test>(test), span) >= 0)
            return true;
    }
    return false;
}

// The quick conditions without which a text cannot have the form: no answer is remembered.
bool ExpressionForms::Plausible(Test test, Span span) const {
    auto operatorInside = [&](const std::vector<std::uint32_t>& list) {
        auto first = FirstIn(list, span);
        if (!first || *first == span.begin) return false;
        auto last = LastBefore(list, span.end - 1);
        return last && *last > span.begin;
    };
    auto wordInside = [&](const std::vector<std::uint32_t>& list) {
        return span.size() >= 5 && FirstIn(list, {span.begin + 1, span.end - 3}).has_value();
    };
    auto call = [&] {
        if (span.size() < 4 || text_[span.end - 1] != ')') return false;
        auto open = FirstIn(open_, span);
        return open && *open > span.begin;
    };
    if (test != testValidExpression && test != testSum && test != testDifference &&
        LastFreeSign(span))
        return false;
    switch (test) {
        case testValidExpression: return !span.empty();
        case testNegation: return span.size() >= 2 && text_[span.begin] == '-';
        case testSum: return operatorInside(plus_);
        case testDifference: return operatorInside(minus_);
        case testProduct: return operatorInside(times_);
        case testIntegerQuotient: return wordInside(divWords_);
        case testRemainder: return wordInside(modWords_);
        case testQuotient: return operatorInside(slash_);
        case testPower: return operatorInside(caret_);
        case testFunction1:
        case testFunction2: return call();
    }
    return false;
}

int ExpressionForms::Solve(Test test, Span span) {
    std::vector<Goal> goals{{test, span}};
    for (;;) {
        deferred_ = false;
        depthOfTests_ = 0;
        const int answer = Check(goals.back().test, goals.back().span);
        if (deferred_) {
            goals.push_back(deferredGoal_);
            continue;
        }
        goals.pop_back();
        if (goals.empty()) return answer;
    }
}

// Answers are remembered per span and test. A test that reaches the depth limit is deferred:
// from then on every test gives up at once and remembers nothing, up to Solve, which answers
// the deferred test first and then asks the interrupted one again.
int ExpressionForms::Check(Test test, Span span) {
    if (deferred_ || !Nested(span)) return -1;
    const std::uint64_t key = (std::uint64_t{span.begin} << 34) | (std::uint64_t{span.end} << 4) |
                              std::uint64_t{test};
    if (auto found = answers_.find(key); found != answers_.end()) return found->second;
    if (++work_ > workLimit) throw EExpressionTooComplex("Expression is too complex");
    if (depthOfTests_ >= maxNestedTests) {
        deferred_ = true;
        deferredGoal_ = {test, span};
        return -1;
    }
    ++depthOfTests_;
    const int answer = Compute(test, span);
    --depthOfTests_;
    if (deferred_) return -1;
    answers_.emplace(key, answer);
    return answer;
}

int ExpressionForms::Compute(Test test, Span span) {
    switch (test) {
        case testValidExpression: {
            if (IsVariable(span) || IsNumber(span) || Bracketed(span)) return 1;
            for (std::uint8_t t = testNegation; t <= testFunction2 && !deferred_; ++t)
                if (Plausible(static_cast<Test>(t), span) && Check(static_cast<Test>(t), span) >= 0)
                    return 1;
            return -1;
        }
        case testNegation: return NegationOperand(span);
        case testSum: return SplitAtCharacter(span, '+', sumLeft, sumRight);
        case testDifference: return SplitAtCharacter(span, '-', differenceLeft, differenceRight);
        case testProduct: return SplitAtCharacter(span, '*', productLeft, productRight);
        case testIntegerQuotient: return SplitAtWord(span, divWords_, factorLeft, factorRight);
        case testRemainder: return SplitAtWord(span, modWords_, factorLeft, factorRight);
        case testQuotient: return SplitAtCharacter(span, '/', factorLeft, factorRight);
        case testPower: return SplitAtCharacter(span, '^', powerSides, powerSides);
        case testFunction1: return Function1(span);
        case testFunction2: return Function2(span);
    }
    return -1;
}

// The last free sign after the first character of the span, at the span's own depth. A free sign
// is a "+" or "-" that follows none of E * / ^ V D ( , + -: it can only be the operator of a sum
// or a difference. Every other form holds such signs only inside brackets, since the signs of
// numbers, negations and right operands follow an operator, another sign or an exponent's E.
std::optional<std::uint32_t> ExpressionForms::LastFreeSign(Span span) const {
    const std::int32_t depth = depth_[span.begin];
    if (depth < lowestDepth_ ||
        static_cast<std::size_t>(depth - lowestDepth_) >= freeSigns_.size())
        return std::nullopt;
    const std::vector<std::uint32_t>& list =
        freeSigns_[static_cast<std::size_t>(depth - lowestDepth_)];
    auto last = LastBefore(list, span.end);
    if (!last || *last <= span.begin) return std::nullopt;
    return last;
}

// The operator positions p at which the right side, starting at p + offset, can possibly
// qualify: p from atLeast on, and then below `below` (the side holds an operator of a form it
// may take) or from `from` on (the side is plain enough to be a name or a number, or it is the
// bracket or the call that ends the span).
ExpressionForms::Candidates ExpressionForms::RightCandidates(Span span, std::uint32_t rightForms,
                                                             std::uint32_t offset) const {
    Candidates candidates;
    const std::int64_t end = span.end;
    auto position = [&](std::int64_t value) {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, end));
    };
    if (!(rightForms & (Bit(Form::sum) | Bit(Form::difference))))
        if (auto sign = LastFreeSign(span)) candidates.atLeast = position(std::int64_t{*sign} - offset);
    auto holds = [&](Form form, const std::vector<std::uint32_t>& list, std::uint32_t length) {
        if (!(rightForms & Bit(form)) || span.end < length + 1) return;
        auto last = LastBefore(list, span.end - length);
        if (last && *last > offset) candidates.below = std::max(candidates.below, *last - offset);
    };
    holds(Form::sum, plus_, 1);
    holds(Form::difference, minus_, 1);
    holds(Form::product, times_, 1);
    holds(Form::integerQuotient, divWords_, 3);
    holds(Form::remainder, modWords_, 3);
    holds(Form::quotient, slash_, 1);
    holds(Form::power, caret_, 1);
    if (text_[span.end - 1] == ')') {
        // a bracket starts at the "(" of the final ")", a call at the name just before it
        const std::uint32_t open = matchingOpen_[span.end - 1];
        candidates.from = open < span.begin || open >= span.end
                              ? span.end
                              : position(std::int64_t{lastNonName_[open]} + 1 - offset);
        return candidates;
    }
    const std::int64_t nameFrom =
        std::max<std::int64_t>(lastNonName_[span.end] + 1, end - std::int64_t(longestName_)) - offset;
    std::int64_t numberFrom = std::int64_t{lastNonNumber_[span.end]} + 1;
    if (auto sign = LastBefore(signsOutsideExponents_, span.end))
        numberFrom = std::max<std::int64_t>(numberFrom, *sign);
    numberFrom -= offset;
    // the constants "PI" and "-PI" are numbers of other characters
    if (span.size() >= 3 && Text({span.end - 2, span.end}) == "PI")
        numberFrom = std::min<std::int64_t>(numberFrom, end - 3 - offset);
    candidates.from = position(std::min(nameFrom, numberFrom));
    return candidates;
}

int ExpressionForms::SplitAtCharacter(Span span, char op, std::uint32_t leftForms,
                                      std::uint32_t rightForms) {
    const std::vector<std::uint32_t>& list = Occurrences(op);
    auto it = std::lower_bound(list.begin(), list.end(), span.begin);
    // a text that begins with the operator never divides at it
    if (it == list.end() || *it >= span.end || *it == span.begin) return -1;
    const auto [atLeast, below, from] = RightCandidates(span, rightForms, 1);
    it = std::lower_bound(it, list.end(), atLeast);
    for (; it != list.end() && *it + 1 < span.end && !deferred_; ++it) {
        if (*it >= below && *it < from) {
            it = std::lower_bound(it, list.end(), from);
            if (it == list.end() || *it + 1 >= span.end) break;
        }
        ++work_;
        const std::uint32_t p = *it;
        if (Nested({span.begin, p}) && Nested({p + 1, span.end}) && Operand({p + 1, span.end}, rightForms) &&
            Operand({span.begin, p}, leftForms))
            return static_cast<int>(p);
    }
    return -1;
}

// An occurrence of the word at the first character is skipped, and the search goes on.
int ExpressionForms::SplitAtWord(Span span, const std::vector<std::uint32_t>& list,
                                 std::uint32_t leftForms, std::uint32_t rightForms) {
    const auto [atLeast, below, from] = RightCandidates(span, rightForms, 3);
    auto it = std::lower_bound(list.begin(), list.end(), std::max(span.begin + 1, atLeast));
    for (; it != list.end() && *it + 3 < span.end && !deferred_; ++it) {
        if (*it >= below && *it < from) {
            it = std::lower_bound(it, list.end(), from);
            if (it == list.end() || *it + 3 >= span.end) break;
        }
        ++work_;
        const std::uint32_t p = *it;
        if (Nested({span.begin, p}) && Nested({p + 1, span.end}) && Operand({p + 3, span.end}, rightForms) &&
            Operand({span.begin, p}, leftForms))
            return static_cast<int>(p);
    }
    return -1;
}

// "-" x: x a bracketed text, a variable, a power or a function call, never a number.
int ExpressionForms::NegationOperand(Span span) {
    const Span rest{span.begin + 1, span.end};
    if (Bracketed(rest) || IsVariable(rest)) return 1;
    for (Test test : {testPower, testFunction1, testFunction2})
        if (Plausible(test, rest) && Check(test, rest) >= 0) return 1;
    return -1;
}

// The position of the first "(" when the text before it names a function of the list and the
// text ends with ")"; otherwise -1.
int ExpressionForms::FunctionBracket(Span span, const FunctionList& list) const {
    if (span.size() < 4 || text_[span.end - 1] != ')') return -1;
    auto open = FirstIn(open_, span);
    if (!open || *open == span.begin) return -1;
    if (list.find(Text({span.begin, *open})) == list.end()) return -1;
    return static_cast<int>(*open);
}

// F "(" x ")"
int ExpressionForms::Function1(Span span) {
    const int open = FunctionBracket(span, functions1_);
    if (open < 0) return -1;
    const Span inside{static_cast<std::uint32_t>(open) + 1, span.end - 1};
    return Valid(inside) ? open : -1;
}

// F "(" x "," y ")": the first comma at which both sides are valid expressions.
int ExpressionForms::Function2(Span span) {
    const int open = FunctionBracket(span, functions2_);
    if (open < 0) return -1;
    const Span inside{static_cast<std::uint32_t>(open) + 1, span.end - 1};
    auto it = std::lower_bound(comma_.begin(), comma_.end(), inside.begin);
    if (it == comma_.end() || *it >= inside.end || *it == inside.begin) return -1;
    for (; it != comma_.end() && *it + 1 < inside.end && !deferred_; ++it) {
        ++work_;
        const std::uint32_t q = *it;
        if (Nested({inside.begin, q}) && Nested({q + 1, inside.end}) && Valid({inside.begin, q}) && Valid({q + 1, inside.end}))
            return static_cast<int>(q);
    }
    return -1;
}

std::optional<Reading> ExpressionForms::Classify(Span term) {
    Reading reading;
    if (IsVariable(term)) {
        reading.form = Form::variable;
        reading.variable = variables_.find(Text(term))->second;
        return reading;
    }
    if (term.empty()) return std::nullopt;
    if (auto value = IsNumber(term) ? ReadNumber(Text(term), format_) : std::nullopt) {
        reading.form = Form::number;
        reading.number = *value;
        return reading;
    }
    for (std::uint8_t t = testNegation; t <= testFunction2; ++t) {
        const Test test = static_cast<Test>(t);
        if (!Plausible(test, term)) continue;
        const int at = Solve(test, term);
        if (at < 0) continue;
        const auto p = static_cast<std::uint32_t>(at);
        reading.form = static_cast<Form>(t + 1);
        switch (test) {
            case testNegation: reading.left = StripBrackets({term.begin + 1, term.end}); break;
            case testIntegerQuotient:
            case testRemainder:
                reading.left = StripBrackets({term.begin, p});
                reading.right = StripBrackets({p + 3, term.end});
                break;
            case testFunction1:
                reading.routine = functions1_.find(Text({term.begin, p}))->second;
                reading.left = StripBrackets({p + 1, term.end - 1});
                break;
            case testFunction2: {
                const std::uint32_t open = *FirstIn(open_, term);
                reading.routine = functions2_.find(Text({term.begin, open}))->second;
                reading.left = StripBrackets({open + 1, p});
                reading.right = StripBrackets({p + 1, term.end - 1});
                break;
            }
            default: {
                const Span exponent{p + 1, term.end};
                reading.left = StripBrackets({term.begin, p});
                reading.right = StripBrackets(exponent);
                if (test == testPower && IsNumber(exponent))
                    reading.exponent = ReadNumber(Text(exponent), format_);
                break;
            }
        }
        return reading;
    }
    return std::nullopt;
}

std::string ExpressionForms::SyntaxErrorMessage(Span term) const {
    // The part texts start as a single blank; each form that examines a split point writes
    // the two sides into them, so the last one examined is reported.
    std::string_view left = " ", right = " ";
    bool written = false;
    auto write = [&](Span l, std::optional<Span> r) {
        left = Text(l);
        if (r) right = Text(*r);
        written = true;
    };
    if (!term.empty() && text_[term.begin] == '-') write({term.begin + 1, term.end}, std::nullopt);
    auto characterSplits = [&](char op) {
        const std::vector<std::uint32_t>& list = Occurrences(op);
        auto first = FirstIn(list, term);
        if (!first || *first == term.begin) return;
        auto last = LastBefore(list, term.end - 1);
        if (last && *last > term.begin) write({term.begin, *last}, Span{*last + 1, term.end});
    };
    auto wordSplits = [&](const std::vector<std::uint32_t>& list) {
        auto last = LastBefore(list, term.end >= 2 ? term.end - 2 : 0);
        if (last && *last > term.begin && *last + 3 <= term.end)
            write({term.begin, *last}, Span{*last + 3, term.end});
    };
    characterSplits('+');
    characterSplits('-');
    characterSplits('*');
    wordSplits(divWords_);
    wordSplits(modWords_);
    characterSplits('/');
    characterSplits('^');
    for (const FunctionList* list : {&functions1_, &functions2_}) {
        const int open = FunctionBracket(term, *list);
        if (open < 0) continue;
        const Span inside{static_cast<std::uint32_t>(open) + 1, term.end - 1};
        if (list == &functions1_) {
            write(inside, std::nullopt);
            continue;
        }
        auto first = FirstIn(comma_, inside);
        if (!first || *first == inside.begin) continue;
        auto last = LastBefore(comma_, inside.end - 1);
        if (last && *last > inside.begin) write({inside.begin, *last}, Span{*last + 1, inside.end});
    }
    std::string message = "Error parsing expression:\r";
    if (!written || (left == " " && right == " ")) {
        message.append(Text(term));
    } else {
        message.append(left);
        message.push_back('\r');
        message.append(right);
    }
    return message;
}

}  // namespace vorn::calc
