// SPDX-License-Identifier: GPL-3.0-or-later
// The compilation errors: their classes, their messages and the order in which they are found.
#include "CalcTestSupport.h"

#include <algorithm>
#include <functional>

namespace vorn::test {
namespace {

// A chain of n terms "A" joined by the operator.
std::string Chain(int n, const std::string& op) {
    // Starting from one term, the loop adds n - 1 operators: Chain(3, "+") is "A+A+A". The limit
    // tests count those operators, not the terms.
    std::string text = "A";
    for (int i = 1; i < n; ++i) text += op + "A";
    return text;
}

// A complete tree of sums with the given number of operator levels.
std::string SumTree(int levels) {
    // Each level doubles the tree, so L levels give 2^L terms and 2^(L-1) sums on the deepest
    // level, yet only L levels of nesting. SumTree(1) is "(A)+(A)". This makes a tree wide without
    // making it deep.
    if (levels == 0) return "A";
    const std::string half = SumTree(levels - 1);
    return "(" + half + ")+(" + half + ")";
}

const std::string nestings = "Expression contains too many nestings";
const std::string complex = "Expression is too complex";

std::function<void()> Compiling(const std::string& text) {
    // The text is captured by value because callers pass temporaries that are gone when the
    // function runs. Each call builds its own calculator, so no state passes from one case to the
    // next.
    return [text] {
        TkwCalc calc;
        calc.SetExpression(text);
    };
}

std::string Repeat(const std::string& part, int n) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) text += part;
    return text;
}

TEST(CompilationErrors, EachClassWithItsMessage) {
    ExpectThrowMessage<EExpressionHasBlanks>(Compiling("1 + 2"), "Expression has blanks");
    ExpectThrowMessage<EMissMatchingBracket>(Compiling("SIN(X"),
                                             "Missing brackets in expression");
    ExpectThrowMessage<ESyntaxError>(Compiling("2+"), "Error parsing expression:\r2+");
    ExpectThrowMessage<ESyntaxError>(Compiling("Q"), "Error parsing expression:\rQ");
    ExpectThrowMessage<ESyntaxError>(Compiling(")A("), "Error parsing expression:\r)A(");
    // Blanks alone are a syntax error with nothing after the carriage return, not the blanks error
    // that "1 + 2" gives.
    ExpectThrowMessage<ESyntaxError>(Compiling("   "), "Error parsing expression:\r");
    ExpectThrowMessage<ETooManyNestings>(Compiling(Chain(22, "+")), nestings);
    // Seven levels are far from the nesting limit; it is the 64 sums on the deepest level that are
    // refused.
    ExpectThrowMessage<EExpressionTooComplex>(Compiling(SumTree(7)), complex);
    ExpectThrowMessage<EOverflow>(Compiling("1E309"), "Floating point overflow");
    // Here the exponent's own digits exceed 64 bits, and the error must still be the overflow of
    // the literal.
    ExpectThrowMessage<EOverflow>(Compiling("X+1E99999999999999999999"),
                                  "Floating point overflow");
    // 1E19 lies above 2^63, about 9.22E18, and -9.3E18 in the next check lies below -2^63.
    ExpectThrowMessage<EInvalidOp>(Compiling("X^1E19"), "Invalid floating point operation");
    ExpectThrowMessage<EInvalidOp>(Compiling("X^-9.3E18"), "Invalid floating point operation");
}

TEST(CompilationErrors, EngineErrorsDeriveFromTheParserError) {
    const std::function<void()> calls[] = {
        Compiling("1 + 2"), Compiling("(("), Compiling("2+"),
        Compiling(Chain(22, "*")), Compiling(SumTree(7)),
        [] { TkwCalc().SetVariable("2X", 1); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Only the common base is caught below, so an error of an unrelated class escapes the
            // loop and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const EMathParserError&) {
        }
    }
}

TEST(CompilationErrors, SyntaxErrorsNameTheSidesOfASplitWhenOneWasExamined) {
    const char* twoPart[] = {"A^B^C", "-A-B", "MAX(1,2,3)", "A+*B", "SIN()", "7DIVQ"};
    for (const char* text : twoPart) {
        SCOPED_TRACE(text);
        try {
            Compiling(text)();
            ADD_FAILURE() << "no error";
        } catch (const ESyntaxError& error) {
            const std::string& message = error.Message();
            const std::string prefix = "Error parsing expression:\r";
            ASSERT_EQ(message.compare(0, prefix.size(), prefix), 0);
            // One carriage return ends the prefix, the other separates the two sides. A message
            // that quotes the whole text, as for "2+", has just the first.
            EXPECT_EQ(std::count(message.begin(), message.end(), '\r'), 2);
        }
    }
}

TEST(CompilationErrors, ChecksComeInTheirOrder) {
    // blanks, then brackets, then the grouping, then the limits, then a literal's overflow,
    // then a power exponent beyond 64 bits
    ExpectThrowMessage<EExpressionHasBlanks>(Compiling("(1 +2"), "Expression has blanks");
    ExpectThrowMessage<EMissMatchingBracket>(Compiling("Q+("),
                                             "Missing brackets in expression");
    // Thirty terms would also break the nesting limit, but the dangling operator is found first.
    // The sides shown are those of the last plus that has something on its right.
    ExpectThrowMessage<ESyntaxError>(Compiling(Chain(30, "+") + "+"),
                                     "Error parsing expression:\r" + Chain(29, "+") + "\rA+");
    ExpectThrowMessage<ETooManyNestings>(Compiling("1E999+X^1E19+" + Chain(25, "+")),
                                         nestings);
    // The bad exponent stands to the left of the literal, so the order of the checks decides here,
    // not the position in the text.
    ExpectThrowMessage<EOverflow>(Compiling("X^1E19+1E999"), "Floating point overflow");
    // the walk meets the deep chain on the left before the wide tree on the right
    ExpectThrowMessage<ETooManyNestings>(Compiling("(" + Chain(22, "+") + ")*(" +
                                                         SumTree(7) + ")"),
                                         nestings);
    ExpectThrowMessage<EExpressionTooComplex>(Compiling("(" + SumTree(7) + ")*(" +
                                                              Chain(22, "+") + ")"),
                                              complex);
}

TEST(CompilationErrors, NestingLimitIsTwentyLevelsBelowTheRootForEveryChain) {
    for (const char* op : {"+", "-", "*", "/", "DIV", "MOD"}) {
        SCOPED_TRACE(op);
        TkwCalc calc;
        calc.SetVariable("A", 3);
        EXPECT_NO_THROW(calc.SetExpression(Chain(21, op)));
        // The list has one line per operation, so 21 terms must give 20 lines. It is read before
        // the longer chain is refused.
        const std::string list = calc.Dump();
        EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 20);
        ExpectThrowMessage<ETooManyNestings>([&] { calc.SetExpression(Chain(22, op)); }, nestings);
    }
    TkwCalc calc;
    EXPECT_NO_THROW(calc.SetExpression(SumTree(6)));  // 32 sums on the deepest level
}

// A chain of numbers and variables joined by one operator is refused in one pass when its
// operations are more than the levels hold; with its first term in brackets the same text takes the
// full grouping, which must find the same error (or the same value).
TEST(CompilationErrors, ChainsRefusedInOnePassAgreeWithTheFullGrouping) {
    const std::string numbers = Repeat("1+", 20);
    const std::string cases[] = {
        "1" + Repeat("+1", 20),                    // 20 sums: the levels hold them
        "1" + Repeat("+1", 21),                    // 21
        "1" + Repeat("-2", 21),
        "1" + Repeat("*2", 21),
        "8" + Repeat("/2", 21),
        "1" + Repeat("*2", 15) + Repeat("+3", 15),  // two operators: left to the grouping
        numbers + "1" + Repeat("*2+3*4", 60),
        "1" + Repeat("+1", 21) + "+",              // not a chain: a syntax error, as before
        "1" + Repeat("+1", 21) + "+-1",
        "1" + Repeat("+1", 21) + "^2",
        std::string(400, '9') + Repeat("+1", 21),  // a literal beyond the range, found after the walk
        "A" + Repeat("+A", 21),                    // variables
        "A" + Repeat("+A", 20),
        "B" + Repeat("*A", 21),
        "A" + Repeat("-1", 10) + Repeat("-B", 11),
        "AE" + Repeat("+AE", 21),                  // a name ending in E before a sign
        "1" + Repeat("+E", 21),
        "A" + Repeat("+Q", 21),                    // Q is no variable: a syntax error
        "A" + Repeat("+ADIVB", 21),                // DIV inside a name is the operator
        "A" + Repeat("+PI", 21),
        "A" + Repeat("+1A", 21),
        "A" + Repeat("+_1", 21),
    };
    TkwCalc calc;
    for (const char* name : {"A", "B", "AE", "E", "_1"}) calc.SetVariable(name, 2);
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const std::size_t firstEnd = text.find_first_of("+-*/");
        const std::string bracketed = "(" + text.substr(0, firstEnd) + ")" + text.substr(firstEnd);
        EXPECT_EQ(ErrorClassOf(calc, text), ErrorClassOf(calc, bracketed));
    }
    EXPECT_EQ(ErrorClassOf(calc, "1" + Repeat("+1", 21)), "ETooManyNestings");
    EXPECT_EQ(ErrorClassOf(calc, "A" + Repeat("+A", 21)), "ETooManyNestings");
}

TEST(CompilationErrors, HugeAndDeepTextsGiveAnErrorOrAValue) {
    TkwCalc calc;
    calc.SetVariable("A", 2);
    const int megabyte = 1 << 20;
    ExpectThrowMessage<ETooManyNestings>([&] { calc.SetExpression(Chain(megabyte / 2, "+")); },
                                         nestings);
    ExpectThrowMessage<ETooManyNestings>([&] { calc.SetExpression(Chain(megabyte / 2, "-")); },
                                         nestings);
    ExpectThrowMessage<ETooManyNestings>([&] { calc.SetExpression(Chain(megabyte / 4, "DIV")); },
                                         nestings);
    ExpectThrowMessage<EOverflow>([&] { calc.SetExpression(std::string(megabyte, '7')); },
                                  "Floating point overflow");
    // Brackets around a single term add no operation and so no nesting level, however many there
    // are.
    const std::string deep = std::string(100000, '(') + "A" + std::string(100000, ')');
    EXPECT_EQ(Evaluate(calc, deep), 2);
    EXPECT_EQ(Evaluate(calc, deep + "*" + deep), 4);
    // Here every bracket pair holds a sum of its own, so the depth is real.
    const std::string tower = Repeat("(A+", 100000) + "A" + Repeat(")", 100000);
    ExpectThrowMessage<ETooManyNestings>([&] { calc.SetExpression(tower); }, nestings);
    // Without its first bracket the tower has one closing bracket too many, which is reported
    // before the nesting.
    EXPECT_EQ(ErrorClassOf(calc, tower.substr(1)), "EMissMatchingBracket");
    EXPECT_EQ(ErrorClassOf(calc, "(" + tower + "+)"), "ESyntaxError");
    // These brackets match, so the bracket check passes and the empty inside is left to the syntax
    // error.
    EXPECT_EQ(ErrorClassOf(calc, std::string(100000, '(') + std::string(100000, ')')),
              "ESyntaxError");
}

}  // namespace
}  // namespace vorn::test
