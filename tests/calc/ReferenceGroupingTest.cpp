// SPDX-License-Identifier: GPL-3.0-or-later
// The compiler prunes its search for split points in many ways; a direct, unpruned reading of
// the splitting rules on short texts must give the same operation lists and the same refusals.
#include "CalcTestSupport.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace vorn::test {
namespace {

// The splitting rules read literally: every test tries every split point again.
class LiteralRules {
public:
    // Kind 0 marks a leaf, a variable or a number, which adds no operation to the list. Any other
    // kind is the number of an operation as Dump prints it, and the operands are owned in
    // left-to-right order.
    struct Node {
        int kind = 0;
        std::vector<std::unique_ptr<Node>> operands;
    };

    // pascal false: numbers with a decimal comma and an exponent whose digits may be missing
    explicit LiteralRules(bool pascal = true) : pascal_(pascal) {}

    // Outer brackets go first, since Classify has no form for them: "((A))" becomes "A" and gives
    // a leaf. Null means that the rules refuse the text.
    std::unique_ptr<Node> Read(std::string text) {
        while (Bracketed(text)) text = text.substr(1, text.size() - 2);
        return Classify(text);
    }

private:
    // E is both a variable and the exponent letter, so texts such as "X-E-2" have more than one
    // conceivable reading.
    const std::set<std::string> variables{"A", "B", "E", "X"};
    const std::set<std::string> functions1{"SIN"}, functions2{"MAX"};
    // The order matters twice: Classify takes the first form that fits, and its table of kinds is
    // indexed by these values.
    enum Form { neg, sum, dif, prd, idv, rem, quo, pow, fn1, fn2 };

    // Counts alone, not the order: ")(" passes. The tests of the operands on both sides must still
    // reject such a piece.
    static bool Balanced(const std::string& s) {
        return std::count(s.begin(), s.end(), '(') == std::count(s.begin(), s.end(), ')');
    }
    bool pascal_;

    // Callers ask whether a value is present, not what it is, so a number that reads as 0 still
    // counts as a number. "-PI" is one constant, while "+PI" is not a number.
    std::optional<double> Number(const std::string& s) const {
        if (s == "PI" || s == "-PI") return s == "PI" ? 3.141592653589793 : -3.141592653589793;
        return pascal_ ? PascalNumber(s) : CommaNumber(s);
    }
    // A comma alone is enough of a mantissa: "," gives "0." and reads as 0. Without digits or a
    // comma the text is no number, so here, unlike in PascalNumber, "E-1" is not one.
    static std::optional<double> CommaNumber(const std::string& s) {
        std::size_t i = 0;
        std::string normal;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
        std::string mantissa;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) mantissa += s[i++];
        if (i < s.size() && s[i] == ',') {
            mantissa += '.';
            ++i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) mantissa += s[i++];
        }
        if (mantissa.empty()) return std::nullopt;
        std::string exponent;
        if (i < s.size() && s[i] == 'E') {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) exponent += s[i++];
        }
        if (i != s.size()) return std::nullopt;
        // An exponent without digits is dropped with its sign, so "2E" and "2E-" both read as 2.
        if (exponent.find_first_of("0123456789") == std::string::npos) exponent.clear();
        const double value = std::stod(normal + "0" + mantissa + (exponent.empty() ? "" : "e" + exponent));
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    // Stricter than CommaNumber about the exponent, which needs a digit, but looser about the
    // mantissa, which may be missing altogether.
    static std::optional<double> PascalNumber(const std::string& s) {
        std::size_t i = 0;
        const double sign = !s.empty() && s[0] == '-' ? -1 : 1;
        // The increment inside the condition steps over the sign, and a sign with nothing after it
        // is refused.
        if (i < s.size() && (s[i] == '+' || s[i] == '-') && ++i == s.size()) return std::nullopt;
        std::string mantissa;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) mantissa += s[i++];
        if (i < s.size() && s[i] == '.') {
            mantissa += s[i++];
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) mantissa += s[i++];
        }
        std::string exponent;
        if (i < s.size() && s[i] == 'E') {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
            const std::size_t digits = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) exponent += s[i++];
            // "2E" and "2E+" end here. This is why "1E+5*2" cannot split at its plus: "1E" on the
            // left is no operand, so the product of 1E+5 and 2 remains.
            if (i == digits) return std::nullopt;
        }
        if (i != s.size() || s.empty()) return std::nullopt;
        // A mantissa without digits counts as zero, so "." and "E-1" are both 0. "X-E-2" is
        // therefore one difference, X minus the number "E-2", found at the first minus.
        if (mantissa.find_first_of("0123456789") == std::string::npos) return 0.0;
        return sign * std::stod("0" + mantissa + (exponent.empty() ? "" : "e" + exponent));
    }
    bool Variable(const std::string& s) const { return variables.count(s) > 0; }
    // The inside must be valid by itself, not merely stand between two brackets: "(A)+(B)" would
    // leave "A)+(B", which no form accepts, so its brackets stay. The recursion with Valid ends
    // because each call gets a shorter text.
    bool Bracketed(const std::string& s) {
        return s.size() >= 2 && s.front() == '(' && s.back() == ')' && Valid(s.substr(1, s.size() - 2));
    }
    // Allows any form, as is right inside brackets and for function arguments, where precedence
    // starts afresh.
    bool Valid(const std::string& s) {
        if (s.empty()) return false;
        if (Variable(s) || Number(s) || Bracketed(s)) return true;
        for (int form = neg; form <= fn2; ++form)
            if (Test(form, s) >= 0) return true;
        return false;
    }
    // Like Valid, but limited to the forms given. These lists are what carries precedence and
    // associativity.
    bool Operand(const std::string& s, std::initializer_list<int> forms) {
        if (s.empty()) return false;
        if (Variable(s) || Number(s) || Bracketed(s)) return true;
        for (int form : forms)
            if (Test(form, s) >= 0) return true;
        return false;
    }
    // Returns the leftmost position whose two sides are both acceptable, or -1. A position that
    // fails is passed over, and the search goes on to the next occurrence of the operator.
    int Split(const std::string& s, const std::string& op, std::initializer_list<int> left,
              std::initializer_list<int> right) {
        const bool word = op.size() == 3;
        for (std::size_t i = s.find(op); i != std::string::npos; i = s.find(op, i + 1)) {
            if (i == 0) {
                // A sign or symbol at the very start ends the search, even if the operator occurs
                // again later: "-A-B" is never a difference. A word operator at the start is only
                // skipped.
                if (word) continue;
                return -1;
            }
            const std::string l = s.substr(0, i), r = s.substr(i + op.size());
            if (!r.empty() && Balanced(l) && Balanced(r) && Operand(l, left) && Operand(r, right))
                return static_cast<int>(i);
        }
        return -1;
    }
    // Gives the position of the first bracket if a known name stands right before it. It does not
    // check that the last bracket closes that one: "SIN(A)+SIN(B)" passes here and fails in the
    // caller's test of the inside.
    int Call(const std::string& s, const std::set<std::string>& names) const {
        const std::size_t open = s.find('(');
        if (open == std::string::npos || open == 0 || s.back() != ')') return -1;
        return names.count(s.substr(0, open)) ? static_cast<int>(open) : -1;
    }
    // A result of 0 or more means that the form fits. For two-sided operators it is the operator's
    // position, for fn1 the opening bracket, for fn2 the comma; for neg it is just a yes.
    int Test(int form, const std::string& s) {
        const std::initializer_list<int> fnc = {fn1, fn2};
        switch (form) {
            // A plain number is not accepted after the minus, since "-2" is already a number.
            // "--2^2" passes because "-2^2" fits pow with the base "-2", yet Classify then reads
            // that operand anew and finds neg first, so the result is two negations of 2^2.
            case neg: {
                if (s.size() < 2 || s[0] != '-') return -1;
                const std::string rest = s.substr(1);
                return Bracketed(rest) || Variable(rest) || Test(pow, rest) >= 0 ||
                               Test(fn1, rest) >= 0 || Test(fn2, rest) >= 0
                           ? 1
                           : -1;
            }
            // A sum may stand on the right but not on the left, so "A+B+X" groups as A+(B+X).
            case sum: return Split(s, "+", {neg, dif, prd, idv, rem, quo, pow, fn1, fn2},
                                   {sum, dif, prd, idv, rem, quo, pow, fn1, fn2});
            // No difference is allowed on the right, so "A-B-X" fails at the first minus and
            // splits at the second, as (A-B)-X. A negation is not allowed on the left either.
            case dif: return Split(s, "-", {dif, prd, idv, rem, quo, pow, fn1, fn2},
                                   {prd, idv, rem, quo, pow, fn1, fn2});
            case prd: return Split(s, "*", {neg, idv, rem, quo, pow, fn1, fn2},
                                   {prd, idv, rem, quo, pow, fn1, fn2});
            // The three division forms accept one another on the left but not on the right, so
            // chains of them group from the left. A product is on neither side: "A*B/X" is
            // A*(B/X).
            case idv: return Split(s, "DIV", {neg, idv, rem, quo, pow, fn1, fn2}, {pow, fn1, fn2});
            case rem: return Split(s, "MOD", {neg, idv, rem, quo, pow, fn1, fn2}, {pow, fn1, fn2});
            case quo: return Split(s, "/", {neg, idv, rem, quo, pow, fn1, fn2}, {pow, fn1, fn2});
            // Neither side may be another power, so "A^B^X" is refused unless brackets group it. A
            // signed number such as "-2" is still a valid exponent.
            case pow: return Split(s, "^", fnc, fnc);
            case fn1: {
                const int open = Call(s, functions1);
                return open >= 0 && Bracketed(s.substr(open)) ? open : -1;
            }
            case fn2: {
                const int open = Call(s, functions2);
                if (open < 0) return -1;
                const std::string inside = s.substr(open + 1, s.size() - open - 2);
                // With decimal commas the first comma need not be the separator: in "2,1,A" the
                // right side "1,A" is invalid, so the split falls on the second comma, giving 2,1
                // and A.
                for (std::size_t c = inside.find(','); c != std::string::npos; c = inside.find(',', c + 1)) {
                    // A leading comma refuses the call outright, even where the text up to the
                    // next comma, such as ",5", would be a number.
                    if (c == 0) return -1;
                    const std::string l = inside.substr(0, c), r = inside.substr(c + 1);
                    if (Balanced(l) && Balanced(r) && Valid(l) && Valid(r))
                        return open + 1 + static_cast<int>(c);
                }
                return -1;
            }
        }
        return -1;
    }
    std::string Strip(std::string s) {
        while (Bracketed(s)) s = s.substr(1, s.size() - 2);
        return s;
    }
    // Builds the tree from the first form that fits, in the order of the enum. That decides
    // "-2^2", which fits both neg and pow: neg comes first, so the power is computed before the
    // sign.
    std::unique_ptr<Node> Classify(const std::string& s) {
        auto node = std::make_unique<Node>();
        if (Variable(s) || Number(s)) return node;
        // One entry for each Form, in the same order; a change to either must be made in both.
        const int kinds[] = {2, 3, 4, 5, 8, 7, 6, 10, 14, 15};
        for (int form = neg; form <= fn2; ++form) {
            const int at = Test(form, s);
            if (at < 0) continue;
            node->kind = kinds[form];
            std::vector<std::string> operands;
            if (form == neg) operands = {s.substr(1)};
            else if (form == fn1) operands = {s.substr(at + 1, s.size() - at - 2)};
            else if (form == fn2) {
                // For "MAX(A,B)" the bracket is at 3 and the comma at 5, which leaves "A" and "B".
                const std::size_t open = s.find('(');
                operands = {s.substr(open + 1, at - open - 1), s.substr(at + 1, s.size() - at - 2)};
            } else {
                const std::size_t length = form == idv || form == rem ? 3 : 1;
                operands = {s.substr(0, at), s.substr(at + length)};
            }
            if (form == pow) {
                // The exponent is checked before its brackets are stripped, so "A^2" gives 11 but
                // "A^(2)" stays the general 10. Whole exponents 2, 3 and 4 have kinds of their own
                // and lose the second operand; other whole ones in range, such as -2, give 9 and
                // keep it.
                if (auto e = Number(operands[1]); e && std::trunc(*e) == *e && std::fabs(*e) < 2147483648.0) {
                    node->kind = *e == 2 ? 11 : *e == 3 ? 12 : *e == 4 ? 13 : 9;
                    if (node->kind != 9) operands.pop_back();
                }
            }
            for (const std::string& operand : operands) {
                auto child = Classify(Strip(operand));
                // One unreadable operand refuses the whole text.
                if (!child) return nullptr;
                node->operands.push_back(std::move(child));
            }
            return node;
        }
        return nullptr;
    }
};

// The kinds in evaluation order: the deepest level first, left to right within a level.
std::string ListOf(const LiteralRules::Node& root) {
    // The descending order of keys puts the deepest level first. "A*B+X/2" gives 5 and 6 from
    // level 1, then 3 from level 0.
    std::map<int, std::vector<int>, std::greater<>> levels;
    auto walk = [&](auto&& self, const LiteralRules::Node& node, int level) -> void {
        if (node.kind == 0) return;
        levels[level].push_back(node.kind);
        for (const auto& operand : node.operands) self(self, *operand, level + 1);
    };
    walk(walk, root, 0);
    // A lone variable or number has no operations, and its list is a single 0.
    if (levels.empty()) return "0\n";
    std::string list;
    for (const auto& [level, kinds] : levels)
        for (int kind : kinds) list += std::to_string(kind) + "\n";
    return list;
}

TEST(ReferenceGrouping, PrunedSearchAgreesWithTheLiteralRules) {
    // the second set crowds signs, exponents and powers together
    struct TokenSet {
        bool pascal;
        std::vector<std::string> tokens;
    };
    // Tokens listed twice are picked twice as often. The last set is read with decimal commas,
    // where a comma may belong to a number or separate arguments.
    const std::vector<TokenSet> tokenSets = {
        {true, {"A", "B", "X", "E", "2", "3", ".5", "1E1", "1E-1", "PI", "+", "-", "-", "*", "/",
                "^", "DIV", "MOD", "(", ")", "(", ")", "SIN(", "MAX(", ","}},
        {true, {"-", "-", "+", "2", "A", "E", "^", "*", "/", "(", ")", "MOD", "SIN(", ","}},
        {false, {"A", "2", "1", "E", "E", ",", ",", "+", "-", "*", "^", "(", ")", "MAX(", "DIV"}},
    };
    // signs that follow an operator, another sign or an exponent's E
    for (const char* text : {"--2^2", "--2^2*A", "-(--2^2)", "A*-2^2", "ADIV-2", "AMOD-2E-1",
                             "A/-PI", "A^-PI", "-PI^2", "1E+5*2", "X-E-2", "A*+2", "-A*-2",
                             "MAX(--2^2,-A)", "A+--2", "A--2*-2"}) {
        SCOPED_TRACE(text);
        LiteralRules rules;
        const auto expected = rules.Read(text);
        TkwCalc calc;
        if (!expected) {
            EXPECT_THROW(calc.SetExpression(text), ESyntaxError);
            continue;
        }
        calc.SetExpression(text);
        EXPECT_EQ(calc.Dump(), ListOf(*expected));
    }
    // Fixed seed, so a failure comes back on the next run with the same standard library.
    std::mt19937 generator(2024);
    std::uniform_int_distribution<int> length(1, 9);
    for (const auto& [pascal, tokens] : tokenSets) {
        std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
        int accepted = 0;
        for (int i = 0; i < 40000; ++i) {
            std::string text;
            for (int n = length(generator); n > 0; --n) text += tokens[pick(generator)];
            // Unequal bracket counts are passed over, so the comparisons go to texts that can
            // reach the splitting rules.
            if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
                continue;
            SCOPED_TRACE(text);
            LiteralRules rules(pascal);
            const auto expected = rules.Read(text);
            TkwCalc calc;
            calc.SetPascalNumberformat(pascal);
            calc.SetDecimalSeparator(',');
            bool refused = false;
            try {
                calc.SetExpression(text);
            } catch (const ESyntaxError&) {
                // Only a syntax error counts as a refusal; any other exception fails the test.
                refused = true;
            }
            ASSERT_EQ(refused, expected == nullptr);
            if (expected) {
                ++accepted;
                ASSERT_EQ(calc.Dump(), ListOf(*expected));
            }
        }
        // Checked for each token set, so that agreement cannot come from refusals alone.
        EXPECT_GT(accepted, 1000);
    }
}

// Expressions built from the grammar's own shapes, then most of them spoiled by a token deleted,
// doubled, replaced or moved: texts that fail late, after long searches, next to texts that pass.
class NearValidTexts {
public:
    explicit NearValidTexts(unsigned start) : generator_(start) {}

    // Up to two spoilings are made, and some change nothing, such as a swap at the last token. The
    // result can be empty, when a lone token is deleted, so callers must check.
    std::string Next() {
        std::vector<std::string> tokens;
        Expression(tokens, 3);
        // The test for an empty list also protects Pick, which needs a count of at least 1.
        for (int damage = Pick(3); damage > 0 && !tokens.empty(); --damage) {
            const std::size_t at = Pick(static_cast<int>(tokens.size()));
            switch (Pick(4)) {
                case 0: tokens.erase(tokens.begin() + static_cast<long>(at)); break;
                case 1: tokens.insert(tokens.begin() + static_cast<long>(at), tokens[at]); break;
                case 2: tokens[at] = Any(); break;
                default:
                    if (at + 1 < tokens.size()) std::swap(tokens[at], tokens[at + 1]);
                    break;
            }
        }
        std::string text;
        for (const std::string& token : tokens) text += token;
        return text;
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(generator_); }
    // "SIN(" and "MAX(" are single tokens, so inserting or deleting one also changes the balance
    // of brackets.
    std::string Any() {
        static const char* const all[] = {"A", "B", "X", "E", "2", ".5", "1E-1", "PI", "-2", "+", "-",
                                          "*", "/", "^", "DIV", "MOD", "(", ")", "SIN(", "MAX(", ","};
        return all[Pick(static_cast<int>(std::size(all)))];
    }
    // Appends to the tokens and ends at depth 0 with an atom. No brackets are put around operands,
    // so the text may group differently from the way it was built, and even an unspoiled one can
    // be refused, such as a power of a power.
    void Expression(std::vector<std::string>& tokens, int depth) {
        static const char* const atoms[] = {"A", "B", "X", "E", "2", ".5", "1E-1", "PI", "-2"};
        static const char* const operators[] = {"+", "-", "*", "/", "^", "DIV", "MOD"};
        if (depth == 0 || Pick(4) == 0) {
            tokens.push_back(atoms[Pick(static_cast<int>(std::size(atoms)))]);
            return;
        }
        switch (Pick(8)) {
            case 0: tokens.push_back("-"); Expression(tokens, depth - 1); break;
            case 1:
                tokens.push_back("(");
                Expression(tokens, depth - 1);
                tokens.push_back(")");
                break;
            case 2:
                tokens.push_back("SIN(");
                Expression(tokens, depth - 1);
                tokens.push_back(")");
                break;
            case 3:
                tokens.push_back("MAX(");
                Expression(tokens, depth - 1);
                tokens.push_back(",");
                Expression(tokens, depth - 1);
                tokens.push_back(")");
                break;
            // Four of the eight picks land here, so half of the compound shapes are two-sided
            // operators.
            default:
                Expression(tokens, depth - 1);
                tokens.push_back(operators[Pick(static_cast<int>(std::size(operators)))]);
                Expression(tokens, depth - 1);
                break;
        }
    }
    std::mt19937 generator_;
};

TEST(ReferenceGrouping, PrunedSearchAgreesWithTheLiteralRulesOnNearValidTexts) {
    NearValidTexts texts(7);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::string text = texts.Next();
        // Empty texts come from deletions, and unequal brackets from spoiled ones.
        if (text.empty() ||
            std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
            continue;
        SCOPED_TRACE(text);
        LiteralRules rules;
        const auto expected = rules.Read(text);
        TkwCalc calc;
        bool failed = false;
        try {
            calc.SetExpression(text);
        } catch (const ESyntaxError&) {
            failed = true;
        }
        // An assertion rather than an expectation: the first disagreement ends the test, with the
        // text shown by the trace.
        ASSERT_EQ(failed, expected == nullptr);
        if (expected) {
            ASSERT_EQ(calc.Dump(), ListOf(*expected));
        }
        ++(failed ? refused : accepted);
    }
    // Both outcomes must be common, or the agreement would say little about one of them.
    EXPECT_GT(accepted, 3000);
    EXPECT_GT(refused, 3000);
}

}  // namespace
}  // namespace vorn::test
