// SPDX-License-Identifier: GPL-3.0-or-later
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

std::uint64_t WorkBudget(std::size_t length) {
    return workBudgetBase + workBudgetPerCharacter * static_cast<std::uint64_t>(length);
}

void ExpressionForms::Spend() {
    if (++work_ > workLimit_) throw EExpressionTooComplex("Expression is too complex");
}

LongestNames LongestNamesOf(const VariableList& variables, const FunctionList& functions1,
                            const FunctionList& functions2) {
    LongestNames longest;
    variables.ForEach([&](std::string_view name, double*) { longest.variable = std::max(longest.variable, name.size()); });
    for (const FunctionList* list : {&functions1, &functions2})
        for (const auto& entry : *list) longest.function = std::max(longest.function, entry.first.size());
    return longest;
}

ExpressionForms::ExpressionForms(std::string_view text, const VariableList& variables,
                                 const FunctionList& functions1, const FunctionList& functions2,
                                 NumberFormat format, LongestNames longest,
                                 std::uint64_t workLimit)
    : text_(text),
      variables_(variables),
      functions1_(functions1),
      functions2_(functions2),
      format_(format),
      longestName_(longest.variable),
      longestFunctionName_(longest.function),
      workLimit_(workLimit) {
    const std::size_t n = text.size();
    const auto size = static_cast<std::uint32_t>(n);
    // From the end backwards: a "(" finds its ")" as the first fall after the next position, and
    // its own first fall is the one after that ")"; no stack is needed.
    links_.resize(n + 1);
    links_[n] = size + 1;
    for (std::size_t i = n; i-- > 0;) {
        const auto position = static_cast<std::uint32_t>(i);
        if (text[i] == ')') {
            links_[i] = size;
        } else if (text[i] != '(') {
            links_[i] = FirstFall(position + 1);
        } else if (const std::uint32_t fall = FirstFall(position + 1); fall > size) {
            links_[i] = size + 1;
        } else {
            links_[fall - 1] = position;
            links_[i] = FirstFall(fall);
        }
    }
    bracketed_ = text.find_first_of("()") != std::string_view::npos;
    // the lists are sized once: a list grown by doubling holds up to twice its entries, and three
    // times while it moves
    std::size_t count[256] = {};
    for (char c : text) ++count[static_cast<unsigned char>(c)];
    const std::size_t signs = count[static_cast<unsigned char>('+')] + count[static_cast<unsigned char>('-')];
    for (char op : {'+', '-', '*', '/', '^', ','})
        SplitPointsOf(op).reserve(count[static_cast<unsigned char>(op)]);
    allTimes_.reserve(count[static_cast<unsigned char>('*')]);
    freeSigns_.reserve(signs);
    freePluses_.reserve(count[static_cast<unsigned char>('+')]);
    signsOutsideExponents_.reserve(signs);
    std::uint32_t runStart = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const auto position = static_cast<std::uint32_t>(i);
        if (!IsNumberCharacter(c, format)) {
            if (position - runStart >= 2) numberRuns_.emplace_back(runStart, position);
            runStart = position + 1;
        }
        if (c == '*') allTimes_.push_back(position);
        if (c == ',') comma_.push_back(position);
        if (std::string_view("+-*/^").find(c) != std::string_view::npos && i > 0 &&
            TermCanEndAt(position))
            SplitPointsOf(c).push_back(position);
        if (i + 3 <= n && text.substr(i, 3) == "DIV") divWords_.push_back(position);
        if (i + 3 <= n && text.substr(i, 3) == "MOD") modWords_.push_back(position);
        if (i == 0 || (c != '+' && c != '-')) continue;
        const char before = text[i - 1];
        if (before != 'E') signsOutsideExponents_.push_back(position);
        if (FreeSign(position)) {
            freeSigns_.push_back(position);
            if (c == '+') freePluses_.push_back(position);
        }
    }
    if (size - runStart >= 2) numberRuns_.emplace_back(runStart, size);
    // most texts keep about one answer per split point and per call; where they keep fewer, the
    // slots no answer lands in are never touched. No compilation keeps more answers than its
    // work bound allows.
    std::size_t calls = 0;
    for (std::size_t i = 1; i < n; ++i) calls += text[i] == '(' && IsNameCharacter(text[i - 1]);
    answers_.Reserve(std::min<std::size_t>(workLimit_, plus_.size() + minus_.size() + times_.size() +
                                                          slash_.size() + caret_.size() +
                                                          divWords_.size() + modWords_.size() + calls));
    for (GroupIndex* index : {&plus_, &minus_, &times_, &slash_, &caret_, &comma_, &freeSigns_,
                              &freePluses_, &allTimes_})
        SortByGroup(*index);
}

ExpressionForms::GroupIndex& ExpressionForms::SplitPointsOf(char op) {
    return const_cast<GroupIndex&>(std::as_const(*this).SplitPoints(op));
}

const ExpressionForms::GroupIndex& ExpressionForms::SplitPoints(char op) const {
    switch (op) {
        case '+': return plus_;
        case '-': return minus_;
        case '*': return times_;
        case '/': return slash_;
        case '^': return caret_;
        default: return comma_;
    }
}

// Every term ends with a name character, a digit, a decimal separator, the E of a number in the
// owner's format or the sign after it, or a ")". No left side ends with another operator. In the
// Pascal format no number ends with "E", so a term that does ends with a variable, which starts
// the text, follows a character no name holds or follows DIV or MOD: "1E+1E" has no split point.
bool ExpressionForms::TermCanEndAt(std::uint32_t end) const {
    const char c = text_[end - 1];
    if (c == '+' || c == '-') return !format_.pascal;
    // Nor does a term end with the word DIV or MOD, a number or a bracket with its letters: a
    // term that ends with them ends with a variable.
    const bool word = end >= 3 && (Text({end - 3, end}) == "DIV" || Text({end - 3, end}) == "MOD");
    if ((c != 'E' || !format_.pascal) && !word)
        return IsNameCharacter(c) || c == ')' || c == '.' || IsNumberCharacter(c, format_);
    for (std::uint32_t start = end; start > 0 && end - start < longestName_ &&
                                    IsNameCharacter(text_[start - 1]);) {
        --start;
        const bool bounded = start == 0 || !IsNameCharacter(text_[start - 1]) ||
                             (start >= 3 && (Text({start - 3, start}) == "DIV" ||
                                             Text({start - 3, start}) == "MOD"));
        if (bounded && variables_.Find(Text({start, end}))) return true;
    }
    return false;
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

// The first and the last position of the index after the span's first character, in the span's
// own group.
// The group of a position is found from the links, so the index keeps positions only.
void ExpressionForms::SortByGroup(GroupIndex& index) const {
    if (!bracketed_) return;  // one group, already in order
    std::sort(index.begin(), index.end(), [&](std::uint32_t a, std::uint32_t b) {
        return GroupOf(a) < GroupOf(b) || (GroupOf(a) == GroupOf(b) && a < b);
    });
    index.keys.resize(index.size());
    for (std::size_t i = 0; i < index.size(); ++i) index.keys[i] = GroupKey(GroupOf(index[i]), index[i]);
}

// The first entry of the group at or after the position.
ExpressionForms::GroupIndex::const_iterator ExpressionForms::InGroupFrom(
    const GroupIndex& index, std::uint32_t group, std::uint32_t position) const {
    // without brackets there is one group, and the index is in the order of positions
    if (!bracketed_) return std::lower_bound(index.begin(), index.end(), position);
    const auto key = std::lower_bound(index.keys.begin(), index.keys.end(), GroupKey(group, position));
    return index.begin() + (key - index.keys.begin());
}

std::optional<std::uint32_t> ExpressionForms::FirstInGroup(const GroupIndex& index, Span span) const {
    const std::uint32_t group = FirstFall(span.begin);
    auto it = InGroupFrom(index, group, span.begin + 1);
    if (it == index.end() || !InGroup(*it, group) || *it >= span.end) return std::nullopt;
    return *it;
}

std::optional<std::uint32_t> ExpressionForms::LastInGroup(const GroupIndex& index, Span span) const {
    const std::uint32_t group = FirstFall(span.begin);
    if (index.askedGroup != group || index.askedEnd != span.end || index.askedEnd == 0) {
        auto it = InGroupFrom(index, group, span.end);
        index.askedGroup = group;
        index.askedEnd = span.end;
        index.last = it == index.begin() || !InGroup(*(it - 1), group) ? std::nullopt
                                                                      : std::optional(*(it - 1));
    }
    if (!index.last || *index.last <= span.begin) return std::nullopt;
    return index.last;
}

// The entry of the index before the position, in the span's group and after its first character.
std::optional<std::uint32_t> ExpressionForms::BeforeInGroup(const GroupIndex& index, Span span,
                                                            std::uint32_t position) const {
    const std::uint32_t group = FirstFall(span.begin);
    auto it = InGroupFrom(index, group, position);
    if (it == index.begin() || !InGroup(*(it - 1), group) || *(it - 1) <= span.begin) return std::nullopt;
    return *(it - 1);
}

// The first "(" of the span, looked for no further than a function name reaches: the forms that
// ask for it need a function name before it.
std::optional<std::uint32_t> ExpressionForms::FirstOpen(Span span) const {
    const std::uint32_t last =
        static_cast<std::uint32_t>(std::min<std::size_t>(span.end, span.begin + longestFunctionName_ + 1));
    for (std::uint32_t p = span.begin; p < last; ++p)
        if (text_[p] == '(') return p;
    return std::nullopt;
}

bool ExpressionForms::WithinName(Span span) const {
    for (std::uint32_t p = span.begin; p < span.end; ++p)
        if (!IsNameCharacter(text_[p])) return false;
    return true;
}

bool ExpressionForms::WithinNumberCharacters(Span span) const {
    if (span.size() == 1) return IsNumberCharacter(text_[span.begin], format_);
    auto run = std::upper_bound(numberRuns_.begin(), numberRuns_.end(),
                                std::make_pair(span.begin, ~std::uint32_t{0}));
    return run != numberRuns_.begin() && (run - 1)->second >= span.end;
}

// Where the name characters that end at `end` begin, looking back no further than `longest`.
std::uint32_t ExpressionForms::NameStart(std::uint32_t end, std::size_t longest) const {
    std::uint32_t start = end;
    while (start > 0 && end - start < longest && IsNameCharacter(text_[start - 1])) --start;
    return start;
}

// Where the number characters that end at `end` begin.
std::uint32_t ExpressionForms::NumberCharactersStart(std::uint32_t end) const {
    if (end == 0 || !IsNumberCharacter(text_[end - 1], format_)) return end;
    auto run = std::upper_bound(numberRuns_.begin(), numberRuns_.end(),
                                std::make_pair(end - 1, ~std::uint32_t{0}));
    if (run != numberRuns_.begin() && (run - 1)->second >= end) return (run - 1)->first;
    return end - 1;
}

bool ExpressionForms::IsVariable(Span span) const {
    if (span.empty() || span.size() > longestName_ || !WithinName(span)) return false;
    return variables_.Find(Text(span)) != nullptr;
}

bool ExpressionForms::IsNumber(Span span) const {
    if (span.empty()) return false;
    if (!WithinNumberCharacters(span)) {
        const std::string_view text = Text(span);
        return text == "PI" || text == "-PI";
    }
    return ReadNumber(Text(span), format_).has_value();
}

Span ExpressionForms::Core(Span span) const {
    while (span.size() >= 2 && text_[span.begin] == '(' && text_[span.end - 1] == ')' &&
           MatchingOpen(span.end - 1) == span.begin)
        span = {span.begin + 1, span.end - 1};
    return span;
}

// A bracketed text whose outer brackets match: every pair that encloses the whole of it is a
// bracketed text exactly when its core is a valid expression (no other form fits a text held
// in one bracket pair), so the pairs between are never tested one by one.
bool ExpressionForms::BracketedCore(Span span) {
    const Span core = Core(span);
    return !core.empty() && Check(testValidExpression, core) >= 0;
}

bool ExpressionForms::Bracketed(Span span) {
    if (span.size() < 3 || text_[span.begin] != '(' || text_[span.end - 1] != ')') return false;
    if (MatchingOpen(span.end - 1) == span.begin) return BracketedCore(span);
    return Check(testValidExpression, {span.begin + 1, span.end - 1}) >= 0;
}

// Only a text whose outer brackets match can lose them: the inside of any other is not nested.
Span ExpressionForms::StripBrackets(Span term) {
    if (term.size() < 3 || text_[term.begin] != '(' || text_[term.end - 1] != ')' ||
        MatchingOpen(term.end - 1) != term.begin)
        return term;
    const Span core = Core(term);
    return !core.empty() && Solve(testValidExpression, core) >= 0 ? core : term;
}

// A variable, a number and a bracketed text always qualify as an operand; the forms given
// qualify as well. The answer is remembered per span and set of forms: the left sides of the
// splits of one start are asked again for every end, and each asking costs a dozen index
// searches. An answer cut short by a deferred test is not remembered.
bool ExpressionForms::Operand(Span span, std::uint32_t forms) {
    if (span.empty()) return false;
    const std::uint64_t index = OperandFormsIndex(forms);
    if (index == noFormsIndex) return ComputeOperand(span, forms);
    const std::uint64_t key = (std::uint64_t{span.begin} << 34) | (std::uint64_t{span.end} << 4) | index;
    if (const std::int32_t* found = operandAnswers_.Find(key)) return *found != 0;
    const bool answer = ComputeOperand(span, forms);
    if (!deferred_) operandAnswers_.Add(key, answer ? 1 : 0);
    return answer;
}

// The index of one of the sets of forms the operators' sides may take; noFormsIndex for another.
std::uint64_t ExpressionForms::OperandFormsIndex(std::uint32_t forms) {
    constexpr std::uint32_t sides[] = {sumLeft,    sumRight,    differenceLeft, differenceRight,
                                       productLeft, productRight, factorLeft,   factorRight,
                                       powerSides};
    for (std::uint64_t i = 0; i < std::size(sides); ++i)
        if (sides[i] == forms) return i;
    return noFormsIndex;
}

bool ExpressionForms::ComputeOperand(Span span, std::uint32_t forms) {
    if (IsVariable(span) || IsNumber(span) || Bracketed(span)) return true;
    const bool freeSign = LastFreeSign(span).has_value();
    for (std::uint8_t test = testNegation; test <= testFunction2 && !deferred_; ++test) {
        const Form form = static_cast<Form>(test + 1);
        if ((forms & Bit(form)) && Plausible(static_cast<Test>(test), span, freeSign) &&
            Check(static_cast<Test>(test), span) >= 0)
            return true;
    }
    return false;
}

// The quick conditions without which a text cannot have the form: no answer is remembered.
// freeSign: the span holds a free sign (see LastFreeSign).
bool ExpressionForms::Plausible(Test test, Span span, bool freeSign) const {
    // a split point between the first and the last character; none when the text begins with
    // the operator
    auto operatorInside = [&](char op) {
        return span.size() >= 3 && text_[span.begin] != op &&
               FirstInGroup(SplitPoints(op), {span.begin, span.end - 1}).has_value();
    };
    auto wordInside = [&](const std::vector<std::uint32_t>& list) {
        return span.size() >= 5 && FirstIn(list, {span.begin + 1, span.end - 3}).has_value();
    };
    auto call = [&] {
        if (span.size() < 4 || text_[span.end - 1] != ')') return false;
        auto open = FirstOpen(span);
        return open && *open > span.begin;
    };
    if (test != testValidExpression && test != testSum && test != testDifference && freeSign)
        return false;
    // a difference holds no free "+" (see LastCandidate)
    if (test == testDifference && FirstInGroup(freePluses_, span)) return false;
    switch (test) {
        case testValidExpression: return !span.empty();
        case testNegation: return span.size() >= 2 && text_[span.begin] == '-';
        case testSum: return operatorInside('+');
        case testDifference: return operatorInside('-');
        case testProduct: return operatorInside('*');
        case testIntegerQuotient: return wordInside(divWords_);
        case testRemainder: return wordInside(modWords_);
        case testQuotient: return operatorInside('/');
        case testPower: return operatorInside('^');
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
// the deferred test first and then asks the interrupted one again. The valid-expression test
// is neither remembered nor deferred: it only asks the form tests, which are, and the bracket
// core, which is smaller. Not keeping it halves the answers of deeply nested texts.
int ExpressionForms::Check(Test test, Span span) {
    if (deferred_ || !Nested(span)) return -1;
    if (test == testValidExpression) {
        ++depthOfTests_;
        const int answer = Compute(test, span);
        --depthOfTests_;
        return deferred_ ? -1 : answer;
    }
    const std::uint64_t key = (std::uint64_t{span.begin} << 34) | (std::uint64_t{span.end} << 4) |
                              std::uint64_t{test};
    if (const std::int32_t* found = answers_.Find(key)) return *found;
    Spend();
    if (depthOfTests_ >= maxNestedTests) {
        deferred_ = true;
        deferredGoal_ = {test, span};
        return -1;
    }
    ++depthOfTests_;
    const int answer = Compute(test, span);
    --depthOfTests_;
    if (deferred_) return -1;
    answers_.Add(key, answer);
    return answer;
}

int ExpressionForms::Compute(Test test, Span span) {
    switch (test) {
        case testValidExpression: {
            if (IsVariable(span) || IsNumber(span) || Bracketed(span)) return 1;
            const bool freeSign = LastFreeSign(span).has_value();
            for (std::uint8_t t = testNegation; t <= testFunction2 && !deferred_; ++t)
                if (Plausible(static_cast<Test>(t), span, freeSign) && Check(static_cast<Test>(t), span) >= 0)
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

// A sign is free unless it follows an operator, a bracket or a comma (a number's or a negation's
// sign), the word DIV or MOD before a number (a number's sign: a negation never stands right of
// DIV or MOD), or an E that can begin an exponent: in the Pascal format an exponent has digits,
// so an E followed by a sign and no digit ends a name; in the owner's format the exponent follows
// a digit or the decimal separator.
bool ExpressionForms::FreeSign(std::uint32_t p) const {
    const char before = text_[p - 1];
    if (std::string_view("*/^(,+-").find(before) != std::string_view::npos) return false;
    const char after = p + 1 < text_.size() ? text_[p + 1] : '\0';
    const bool digitAfter = after >= '0' && after <= '9';
    if (before == 'E') {
        if (format_.pascal) return !digitAfter;
        const char mantissa = p >= 2 ? text_[p - 2] : '\0';
        return !(mantissa >= '0' && mantissa <= '9') && mantissa != format_.decimalSeparator;
    }
    if (p >= 3 && (Text({p - 3, p}) == "DIV" || Text({p - 3, p}) == "MOD")) {
        const char point = format_.pascal ? '.' : format_.decimalSeparator;
        const bool numberAfter = digitAfter || after == point || (format_.pascal && after == 'E') ||
                                 Text({p + 1, std::min(p + 3, static_cast<std::uint32_t>(text_.size()))}) == "PI";
        return !numberAfter;
    }
    return true;
}

// The last free sign after the first character of the span, at the span's own depth. A free sign
// can only be the operator of a sum or a difference. Every other form holds such signs only
// inside brackets, since the signs of numbers, negations and right operands follow an operator,
// another sign, DIV, MOD or an exponent's E.
std::optional<std::uint32_t> ExpressionForms::LastFreeSign(Span span) const {
    // a form test asks it of the span its operand test asked it of just before
    if (span.begin != lastFreeSignSpan_.begin || span.end != lastFreeSignSpan_.end) {
        lastFreeSignSpan_ = span;
        lastFreeSign_ = LastInGroup(freeSigns_, span);
    }
    return lastFreeSign_;
}

// The last split point at which the left side can still qualify. The left side of a sum holds
// no free "+" after its first character (no form it may take does: a difference holds free
// minus signs only), nor does the left side of a product hold a "*" at its own depth (only a
// product does). So a sum divides at the first free "+" at the latest, a product at its first
// "*" outside brackets or not at all.
std::optional<std::uint32_t> ExpressionForms::LastCandidate(Span span, char op) const {
    if (op == '+') return FirstInGroup(freePluses_, span);
    if (op == '*') return FirstInGroup(allTimes_, span);
    return std::nullopt;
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
    // an operator that the right side may split at lies in the span's own group
    auto holdsSplit = [&](Form form, char op) {
        if (!(rightForms & Bit(form)) || span.size() < 2) return;
        auto last = LastInGroup(SplitPoints(op), {span.begin, span.end - 1});
        if (last && *last > offset) candidates.below = std::max(candidates.below, *last - offset);
    };
    holdsSplit(Form::sum, '+');
    holdsSplit(Form::difference, '-');
    holdsSplit(Form::product, '*');
    holds(Form::integerQuotient, divWords_, 3);
    holds(Form::remainder, modWords_, 3);
    holdsSplit(Form::quotient, '/');
    // A power holds one "^" at its own depth: its sides are calls, names, numbers or brackets. A
    // right side that may be no sum or difference and holds two needs a "*", "/", DIV or MOD
    // (counted above): without one it may only start after the last "^" but one.
    if ((rightForms & Bit(Form::power)) && span.size() >= 2) {
        const Span inside{span.begin, span.end - 1};
        const auto last = LastInGroup(caret_, inside);
        const auto lastButOne =
            (rightForms & (Bit(Form::sum) | Bit(Form::difference))) || !last ? std::nullopt
                                                                              : BeforeInGroup(caret_, inside, *last);
        if (!lastButOne) {
            holdsSplit(Form::power, '^');
        } else if (*last > offset) {
            candidates.powerFrom = position(std::int64_t{*lastButOne} - offset);
            candidates.powerBelow = *last - offset;
        }
    }
    if (text_[span.end - 1] == ')') {
        // a bracket starts at the "(" of the final ")", a call at the name just before it
        const std::uint32_t open = MatchingOpen(span.end - 1);
        candidates.from = open < span.begin || open >= span.end
                              ? span.end
                              : position(std::int64_t{NameStart(open, longestFunctionName_)} - offset);
        return candidates;
    }
    const std::int64_t nameFrom = std::int64_t{NameStart(span.end, longestName_)} - offset;
    std::int64_t numberFrom = NumberCharactersStart(span.end);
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
    // a text that begins with the operator never divides at it
    if (text_[span.begin] == op) return -1;
    const GroupIndex& list = SplitPoints(op);
    if (span.size() < 3) return -1;
    const std::uint32_t group = FirstFall(span.begin);
    const Candidates candidates = RightCandidates(span, rightForms, 1);
    const std::uint32_t last = std::min(LastCandidate(span, op).value_or(span.end), span.end - 2);
    // the split points of the group are the only ones whose sides are nested
    auto it = InGroupFrom(list, group, std::max(candidates.atLeast, span.begin + 1));
    for (; it != list.end() && *it <= last && InGroup(*it, group) && !deferred_; ++it) {
        bool beyond = false;
        while (!candidates.Allowed(*it)) {
            it = InGroupFrom(list, group, candidates.NextAllowed(*it));
            if (it == list.end() || *it > last || !InGroup(*it, group)) {
                beyond = true;
                break;
            }
        }
        if (beyond) break;
        Spend();
        const std::uint32_t p = *it;
        if (Operand({p + 1, span.end}, rightForms) && Operand({span.begin, p}, leftForms))
            return static_cast<int>(p);
    }
    return -1;
}

// An occurrence of the word at the first character is skipped, and the search goes on.
int ExpressionForms::SplitAtWord(Span span, const std::vector<std::uint32_t>& list,
                                 std::uint32_t leftForms, std::uint32_t rightForms) {
    const Candidates candidates = RightCandidates(span, rightForms, 3);
    auto it = std::lower_bound(list.begin(), list.end(), std::max(span.begin + 1, candidates.atLeast));
    for (; it != list.end() && *it + 3 < span.end && !deferred_; ++it) {
        bool beyond = false;
        while (!candidates.Allowed(*it)) {
            it = std::lower_bound(it, list.end(), candidates.NextAllowed(*it));
            if (it == list.end() || *it + 3 >= span.end) {
                beyond = true;
                break;
            }
        }
        if (beyond) break;
        Spend();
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
    const bool freeSign = LastFreeSign(rest).has_value();
    for (Test test : {testPower, testFunction1, testFunction2})
        if (Plausible(test, rest, freeSign) && Check(test, rest) >= 0) return 1;
    return -1;
}

// The position of the first "(" when the text before it names a function of the list and the
// text ends with ")"; otherwise -1.
int ExpressionForms::FunctionBracket(Span span, const FunctionList& list) const {
    if (span.size() < 4 || text_[span.end - 1] != ')') return -1;
    auto open = FirstOpen(span);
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
    // a comma as the first character ends the search; the others must lie outside brackets
    if (inside.empty() || text_[inside.begin] == ',' || !Nested(inside)) return -1;
    const std::uint32_t group = FirstFall(inside.begin);
    for (auto it = InGroupFrom(comma_, group, inside.begin + 1);
         it != comma_.end() && *it + 1 < inside.end && InGroup(*it, group) && !deferred_; ++it) {
        Spend();
        const std::uint32_t q = *it;
        if (Valid({inside.begin, q}) && Valid({q + 1, inside.end})) return static_cast<int>(q);
    }
    return -1;
}

std::optional<Reading> ExpressionForms::Classify(Span term) {
    Reading reading;
    if (IsVariable(term)) {
        reading.form = Form::variable;
        reading.variable = variables_.Find(Text(term));
        return reading;
    }
    if (term.empty()) return std::nullopt;
    if (auto value = IsNumber(term) ? ReadNumber(Text(term), format_) : std::nullopt) {
        reading.form = Form::number;
        reading.number = *value;
        return reading;
    }
    const bool freeSign = LastFreeSign(term).has_value();
    for (std::uint8_t t = testNegation; t <= testFunction2; ++t) {
        const Test test = static_cast<Test>(t);
        if (!Plausible(test, term, freeSign)) continue;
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
                const std::uint32_t open = *FirstOpen(term);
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
    // the last occurrence with a character on each side, unless the first one begins the text
    auto splitsAt = [&](Span span, char op) {
        const std::string_view text = Text(span);
        if (text.empty() || text.front() == op || text.size() < 3) return;
        const std::size_t last = text.substr(0, text.size() - 1).rfind(op);
        if (last == std::string_view::npos || last == 0) return;
        const auto at = span.begin + static_cast<std::uint32_t>(last);
        write({span.begin, at}, Span{at + 1, span.end});
    };
    auto characterSplits = [&](char op) { splitsAt(term, op); };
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
        splitsAt(inside, ',');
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
