// The compiled form: the kinds of the operations and their evaluation order.
#include "CalcTestSupport.h"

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

}  // namespace
}  // namespace vorn::test
