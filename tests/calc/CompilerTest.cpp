// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled form: the kinds of the operations and their evaluation order.
#include "CalcTestSupport.h"

#include <algorithm>

namespace vorn::test {
namespace {

struct ListRow {
    const char* text;
    const char* kinds;  // one per line, in evaluation order
};

TEST(Compiler, OperationListsFollowTheLevelsDeepestFirst) {
    const ListRow rows[] = {
        {"X", "0\n"},
        {"5", "0\n"},
        {"-5", "0\n"},
        {"-X", "2\n"},
        {"2^3", "12\n"},
        {"2^2", "11\n"},
        {"2^4", "13\n"},
        {"2^5", "9\n"},
        {"2^-1", "9\n"},
        {"2^0", "9\n"},
        {"2^2.0", "11\n"},
        {"2^0.5", "10\n"},
        {"2^X", "10\n"},
        {"2^(2)", "10\n"},
        {"2^PI", "10\n"},
        {"X^2147483647", "9\n"},
        {"X^2147483648", "10\n"},
        {"X^-2147483648", "9\n"},
        {"X/Y", "6\n"},
        {"XMODY", "7\n"},
        {"XDIVY", "8\n"},
        {"SIN(X)+RND(2)-RND(3)", "14\n14\n14\n4\n3\n"},
        {"MAX(X,Y)*X", "15\n5\n"},
        {"(X+1)*(Y-2)", "3\n4\n5\n"},
    };
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.text);
        TkwCalc calc;
        calc.SetExpression(row.text);
        EXPECT_EQ(calc.Dump(), row.kinds);
    }
}

TEST(Compiler, PowerKindsComputeTheSameAsTheGeneralPower) {
    TkwCalc calc;
    calc.SetVariable("X", 1.7);
    for (const char* exponent : {"2", "3", "4", "5", "-3", "0"}) {
        SCOPED_TRACE(exponent);
        const long double literal = Evaluate(calc, std::string("X^") + exponent);
        const long double general = Evaluate(calc, std::string("POWER(X,") + exponent + ")");
        EXPECT_NEAR(static_cast<double>(literal), static_cast<double>(general), 1e-14);
    }
}

TEST(Compiler, ConstantsAndVariablesKeepTheirCells) {
    TkwCalc calc;
    calc.SetVariable("X", 3);
    calc.SetExpression("X*2+1");
    EXPECT_EQ(calc.Value(), 7);
    EXPECT_EQ(calc.Value(), 7);  // result cells are written before they are read
    calc.SetVariable("X", -1);
    EXPECT_EQ(calc.Value(), -1);
    calc.SetExpression("-5");
    EXPECT_EQ(calc.Value(), -5);
    calc.SetExpression("X");
    calc.SetX(42);
    EXPECT_EQ(calc.Value(), 42);
}

std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// Each of these makes a search that retries every later split point at every suffix cost some
// twelve million tests, beyond the work bound: then the refusal would be "Expression is too
// complex". Refused by its syntax, the text shows the sides of the last split point examined.
TEST(Compiler, LongInvalidTextsAreRefusedByTheirSyntaxNotByTheWorkBound) {
    struct Row {
        const char* name;
        std::string text;
        const char* right;  // the second part of the message
    };
    const int n = 5000;
    const Row rows[] = {
        {"unknown names", Repeated("AAA+", n), "AAA+"},
        {"a bad tail", Repeated("A+", n) + "#", "#"},
        {"a bad middle", Repeated("A+", n / 2) + "AAA" + Repeated("+A", n / 2), "A"},
        {"a product with a bad middle", Repeated("A*", n / 2) + "AAA" + Repeated("*A", n / 2), "A"},
        {"alternating operators", Repeated("A+*", n) + "A", "A"},
        {"signs after operators", Repeated("A*+2", n), "+2"},
        {"exponents glued together", Repeated("1E+", n) + "1", "1"},
        {"sums and differences", Repeated("A+B-", n) + "#", "#"},
        {"calls", Repeated("SIN(A)+", n) + "#", "#"},
        {"the variable E", "A" + Repeated("+E", n) + "+", "E+"},
        {"a name ending in MOD", Repeated("A+MOD", n) + "+", "+"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TkwCalc calc;
        try {
            calc.SetExpression(row.text);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.ClassName(), "ESyntaxError") << error.Message();
            const std::string message = error.Message();
            const std::string tail = std::string("\r") + row.right;
            EXPECT_EQ(message.rfind("Error parsing expression:\r", 0), 0U);
            EXPECT_EQ(message.substr(message.size() - std::min(message.size(), tail.size())), tail);
        }
    }
}

// Signs that may begin a number's exponent ("E-2" is a number in the Pascal format) are no
// operator the search may skip, but a right side that holds two powers and no product is never
// tried: each of these differences is found in a few tests per term, and the nesting is what
// refuses them, not the work bound.
TEST(Compiler, LongChainsOfPowersWithExponentSignsReachTheNestingLimit) {
    for (const std::string& text : {Repeated("2^E-2", 2000), "A+" + Repeated("2^E-2", 2000),
                                    Repeated("2^E-2*", 1000) + "2"}) {
        SCOPED_TRACE(text.substr(0, 20));
        TkwCalc calc;
        ExpectThrowMessage<ETooManyNestings>([&] { calc.SetExpression(text); },
                                             "Expression contains too many nestings");
    }
    TkwCalc calc;
    calc.SetExpression(Repeated("2^E-2", 4));  // a short one is a valid difference of powers
    EXPECT_EQ(calc.Value(), 0);
    calc.SetE(1);
    EXPECT_EQ(calc.Value(), -62);
}

// A term never ends with the word DIV or MOD unless a variable's name ends there, so the sign
// after such a word, which may be a number's, is no split point: the chain is refused by its
// syntax, not by the work bound. A variable named so still ends a term.
TEST(Compiler, SignedNumbersAfterDivAndModSplitOnlyWhereAVariableEnds) {
    TkwCalc calc;
    for (const std::string& text : {Repeated("AMOD+2-", 5000) + "#", Repeated("ADIV-2+", 5000) + "#"}) {
        SCOPED_TRACE(text.substr(0, 14));
        try {
            calc.SetExpression(text);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.ClassName(), "ESyntaxError");
        }
    }
    calc.SetVariable("X", 9);
    calc.SetD(4);
    calc.SetExpression("XDIVD+2");  // X DIV D + 2
    EXPECT_EQ(calc.Value(), 4);
    calc.SetExpression("5MOD+2");  // 5 MOD +2
    EXPECT_EQ(calc.Value(), 1);
    calc.SetVariable("AMOD", 1);
    calc.SetExpression("AMOD+2");
    EXPECT_EQ(calc.Value(), 3);
}

}  // namespace
}  // namespace vorn::test
