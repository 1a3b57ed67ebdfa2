// SPDX-License-Identifier: GPL-3.0-or-later
// Which texts the splitting language accepts and how it groups them. Groupings are compared
// through the operation list (brackets add no operation, so equal groupings compile to equal
// lists) and through values chosen to differ between the groupings.
#include "CalcTestSupport.h"

namespace vorn::test {
namespace {

// Compares how texts are split into operations with the same expressions written out in brackets,
// then checks which texts are accepted, how numbers, names and operators compete for the same
// characters, and how the number format changes the reading. Most tests load shared variables
// through SetTestVariables, and the expected numbers rest on those values. Format settings are
// made before a text is compiled, since they decide how it reads.
struct GroupingRow {
    const char* text;
    const char* grouping;  // the same expression with the grouping written out
};

TEST(Grouping, OperatorsGroupAsTheSplittingRulesSay) {
    // The rows fit a split at the first plus or times sign but at the last minus or division:
    // A+B-C becomes A+(B-C), while A-B-C becomes (A-B)-C. A leading minus covers a power, as in
    // -(A^2), but only the first factor of a product.
    const GroupingRow rows[] = {
        {"A+B+C", "A+(B+C)"},
        {"A+B-C", "A+(B-C)"},
        {"A-B-C", "(A-B)-C"},
        {"A-B+C", "(A-B)+C"},
        {"A-B*C-D", "(A-(B*C))-D"},
        {"A*B-C", "(A*B)-C"},
        {"A*B*C", "A*(B*C)"},
        {"A*B/C", "A*(B/C)"},
        {"A/B*C", "(A/B)*C"},
        {"A/B/C", "(A/B)/C"},
        {"A*BDIVC", "A*(BDIVC)"},
        {"ADIVBMODC", "(ADIVB)MODC"},
        {"AMODBDIVC", "(AMODB)DIVC"},
        {"A/BMODC", "(A/B)MODC"},
        {"A/B^C", "A/(B^C)"},
        {"-A^2", "-(A^2)"},
        {"-(A)^2", "-(A^2)"},
        {"-A*B", "(-A)*B"},
        {"-A+B", "(-A)+B"},
        {"-ADIVC", "(-A)DIVC"},
        {"((A+B))", "A+B"},
        {"(A)+(B)", "A+B"},
        {"A*-2", "A*(-2)"},
        {"A--2", "A-(-2)"},
        {"SIN(A)^2*B", "((SIN(A))^2)*B"},
        {"MAX(MIN(A,B),C)", "MAX((MIN(A,B)),(C))"},
    };
    for (const GroupingRow& row : rows) {
        SCOPED_TRACE(row.text);
        TkwCalc calc;
        SetTestVariables(calc);
        const long double written = Evaluate(calc, row.grouping);
        // Dump describes the current form, so the list has to be saved before the next assignment
        // replaces it.
        const std::string writtenList = calc.Dump();
        EXPECT_EQ(Evaluate(calc, row.text), written);
        EXPECT_EQ(calc.Dump(), writtenList);
    }
}

TEST(Grouping, DifferencesAndQuotientsGroupFromTheLeft) {
    TkwCalc calc;
    SetTestVariables(calc);
    EXPECT_EQ(Evaluate(calc, "A-B-C"), 2);       // not 7-(3-2)
    EXPECT_EQ(Evaluate(calc, "A-B+C"), 6);       // not 7-(3+2)
    EXPECT_EQ(Evaluate(calc, "16/4/2"), 2);      // not 16/(4/2)
    // Grouping from the right would give 100 DIV (7 MOD 3) = 100 DIV 1 = 100.
    EXPECT_EQ(Evaluate(calc, "100DIV7MOD3"), 2); // (14) MOD 3
    EXPECT_EQ(Evaluate(calc, "100MOD7DIV3"), 0); // (2) DIV 3
    EXPECT_EQ(Evaluate(calc, "(-A)^2"), 49);
    EXPECT_EQ(Evaluate(calc, "-A^2"), -49);
}

TEST(Grouping, TextsOutsideTheLanguageAreSyntaxErrors) {
    const char* refused[] = {
        "-A-B", "-2-3", "A^B^C", "2^-X", "A*-B", "A^-B", "A--B", "--A", "+A", 
        "MAX(1,2,3)", "MAX(1)", "SIN()", "SIN", ")A(", "Z", "A+", "*A", "A(B)", "SIN(A)(B)",
        "DIVA", "ADIV", "1E", "-", "A,B", "(A,B)", "()", "5A", "A\tB", "SIN(1,2)",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        TkwCalc calc;
        EXPECT_EQ(ErrorClassOf(calc, text), "ESyntaxError");
    }
}

// Several rows show the bracketed spelling that makes a signed operand acceptable, such as 2^(-X).
// In the default format a lone point and E5 count as numbers.
TEST(Grouping, TextsInsideTheLanguageAreAccepted) {
    const char* accepted[] = {
        "(-A)-B", "0-A-B", "-A+B", "(A^B)^C", "A^(B^C)", "2^(-X)", "-(A)", "-SIN(A)",
        "-MAX(A,B)", "-A^B", "SIN(X)^COS(X)", "PI^2", "-PI", "+5", ".", "5.", ".5", "E5",
        "1E+5*2", "sin(x)", "pi", "((((A))))", "A+(B)", "MAX(-A,-B)", "MAX((A),(B))",
        "7DIV2", "XMODY", "-(-(A))", "ARG(A+B,C*D)",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        TkwCalc calc;
        SetTestVariables(calc);
        EXPECT_EQ(ErrorClassOf(calc, text), "");
    }
}

TEST(Grouping, NumberReadingComesBeforeOperatorsAndAfterVariables) {
    TkwCalc calc;
    SetTestVariables(calc);
    EXPECT_EQ(Evaluate(calc, "1E+5*2"), 200000);   // "1E" is no operand of a sum
    EXPECT_EQ(Evaluate(calc, "E+5"), 0);           // the number 0, not E plus 5
    EXPECT_EQ(Evaluate(calc, "(E)+5"), 5);
    // With X = 0.75 and E = 0, "E-2" is taken whole as the number 0, leaving 0.75. The brackets in
    // the next line break that number up, so E is read as the variable: 0.75 - 0 - 2 = -1.25.
    EXPECT_EQ(Evaluate(calc, "X-E-2"), 0.75);      // X minus the number "E-2"
    EXPECT_EQ(Evaluate(calc, "X-E-(2)"), -1.25);
    EXPECT_EQ(Evaluate(calc, "E5"), 0);
    EXPECT_EQ(Evaluate(calc, "-E5"), 0);
    EXPECT_EQ(Evaluate(calc, "."), 0);
    EXPECT_EQ(Evaluate(calc, "PI"), 3.141592653589793);
    calc.SetVariable("PI", 3);
    EXPECT_EQ(Evaluate(calc, "PI"), 3);             // a variable hides the constant
    // "-PI" as a whole is no variable name and reads as a signed constant before the minus is
    // split off, so the variable PI = 3 is not used.
    EXPECT_EQ(Evaluate(calc, "-PI"), -3.141592653589793);
    calc.SetVariable("SIN", 4);
    EXPECT_EQ(Evaluate(calc, "SIN"), 4);
    // The bracket selects the function, so a variable and a function may share the name SIN.
    EXPECT_EQ(Evaluate(calc, "SIN(0)"), 0);
    // The whole text is looked up as a variable before it is split at DIV.
    calc.SetVariable("XDIVY", 9);
    EXPECT_EQ(Evaluate(calc, "XDIVY"), 9);
}

TEST(Grouping, BlanksAndCase) {
    TkwCalc calc;
    SetTestVariables(calc);
    EXPECT_EQ(Evaluate(calc, "  1+2  "), 3);
    EXPECT_EQ(Evaluate(calc, "sin(x)"), Evaluate(calc, "SIN(X)"));
    EXPECT_EQ(Evaluate(calc, "7div2+7Mod2"), 4);
    EXPECT_EQ(Evaluate(calc, "1e2"), 100);
}

struct FormatRow {
    bool pascal;
    char separator;
    const char* text;
    const char* value;  // nullptr: a syntax error
};

TEST(Grouping, NumberFormatsFollowTheSetting) {
    // In the non-Pascal format with a comma separator, the first comma in MAX(1,2,3) parts the
    // arguments and the second belongs to a number: MAX(1; 2.3) is 2.3, whereas MAX(1.2; 3) would
    // be 3. The last two rows show that the Pascal format keeps the point as its decimal sign even
    // when the separator is set to a comma.
    const FormatRow rows[] = {
        {false, ',', "MAX(1,2,3)", "2.3"},
        {false, ',', "1,5*2", "3"},
        {false, ',', "1.5", nullptr},
        {false, ',', ".", nullptr},
        {false, ',', ",", "0"},
        {false, ',', "1E", "1"},
        {false, ',', "2E+", "2"},
        {false, ',', "E5", nullptr},
        {false, ',', "1E999", nullptr},
        {false, ',', "PI", "3.141592653589793"},
        {false, '.', ".", "0"},
        {false, '.', "2.5*2", "5"},
        {true, ',', "MAX(1,2,3)", nullptr},
        {true, ',', "1.5*2", "3"},
    };
    for (const FormatRow& row : rows) {
        SCOPED_TRACE(row.text);
        TkwCalc calc;
        calc.SetPascalNumberformat(row.pascal);
        calc.SetDecimalSeparator(row.separator);
        if (row.value == nullptr) {
            EXPECT_EQ(ErrorClassOf(calc, row.text), "ESyntaxError");
        } else {
            EXPECT_EQ(Evaluate(calc, row.text), static_cast<long double>(std::stod(row.value)));
        }
    }
}

}  // namespace
}  // namespace vorn::test
