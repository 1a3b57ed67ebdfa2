// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

namespace vorn {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST_F(ProgramTest, GetAndSetMoveNumbersThroughTheRecordPage) {
    host.rows = {{"Price", "12.5"}, {"count", ""}, {"net price", "3"}, {"PRICE", "99"}};
    EXPECT_EQ(Run("total get price\nprint total\ntotal := total*2\ntotal set count"), "ready");
    EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"12.5"});
    EXPECT_EQ(host.rows[1].second, "25");
    EXPECT_EQ(host.rows[0].second, "12.5");  // the first of two equal names
}

TEST_F(ProgramTest, TableStatementFailures) {
    struct Row {
        const char* program;
        const char* status;
    };
    const Row rows[] = {
        {"total get nosuch", "Get Error"},
        {"total set nosuch", "Set Error"},
        {"total get net cost", "Get Error"},  // the blanks dropped, netcost matches no header either
        {"total set net cost", "Set Error"},
        {"total get comma", "invalid field value in comma"},
        {"total get empty", "invalid field value in empty"},
        {"total get Word", "invalid field value in Word"},
        {"get price", "error setting variable "},
        {"my total get price", "error setting variable my total"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        host.rows = {{"price", "12.5"}, {"comma", "12,5"}, {"empty", ""}, {"word", "abc"}, {"net price", "1"}};
        calc.SetVariable("total", 7);
        EXPECT_EQ(Run(row.program), row.status);
        EXPECT_EQ(Variable("total"), 7);
        EXPECT_EQ(host.rows[4].second, "1");
    }
}

TEST_F(ProgramTest, AHeaderWithBlanksIsFoundByItsTextWithoutThem) {
    struct Row {
        Rows fields;
        const char* field;  // as the statements give it
        std::size_t found;  // the row both read and write
    };
    const Row rows[] = {
        {{{"Item", "1"}, {"Unit Price", "2"}, {"Qty ", "3"}}, "Unit Price", 1},
        {{{"Item", "1"}, {"Unit Price", "2"}, {"Qty ", "3"}}, "qty", 2},
        {{{"Item", "1"}, {"unit price", "2"}, {"UnitPrice", "3"}}, "Unit Price", 2},   // exact first
        {{{"Item", "1"}, {"Unit Price", "2"}, {" unit price", "3"}}, "unitprice", 1},  // the first of two
        {{{"\xEF\xBB\xBFId", "7"}, {"Amount", "2"}}, "id", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        host.rows = row.fields;
        const std::string field = row.field;
        ASSERT_EQ(Run("x get " + field + "\nx := x*10\nx set " + field), "ready");
        for (std::size_t i = 0; i < row.fields.size(); ++i)
            EXPECT_EQ(host.rows[i].second, i == row.found ? row.fields[i].second + "0" : row.fields[i].second);
    }
}

TEST_F(ProgramTest, SetOfNoVariableWritesZero) {
    host.rows = {{"price", "5"}};
    EXPECT_EQ(Run("nothing set price"), "ready");
    EXPECT_EQ(host.rows[0].second, "0");
}

TEST_F(ProgramTest, TheFreshRecordPageHasFiveEmptyRows) {
    // An empty field name finds row 0, whose value is empty.
    EXPECT_EQ(Run("total get   "), "invalid field value in ");
    EXPECT_EQ(Run("total set"), "ready");  // "set" with no blank: a plain line
    EXPECT_EQ(Run("total set "), "ready");
    EXPECT_EQ(host.rows[0].second, "0");
}

TEST_F(ProgramTest, KeywordsInsideWordsAreGetAndSet) {
    host.rows = {{">3thendone", "4"}};
    // "if budget > 3 then done": the variable is "if bud", which the calculator refuses.
    EXPECT_EQ(Run("if budget > 3 then done"), "error setting variable if bud");
    // "if offset > 3 then done": "if off" set into the field ">3thendone".
    EXPECT_EQ(Run("if offset > 3 then done"), "ready");
    EXPECT_EQ(host.rows[0].second, "0");
}

TEST_F(ProgramTest, FieldNamesIgnoreLetterCaseAlsoBeyondAscii) {
    host.rows = {{"Größe", "2"}, {"ÉTAGE", "3"}};
    EXPECT_EQ(Run("a get GRÖSSE"), "Get Error");  // case rules, not folding of ß
    EXPECT_EQ(Run("a get grÖße\nb get étage\nprint a\nprint b"), "ready");
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"2", "3"}));
}

// A name is found by its whole text: a name of the same length that differs in its first, a
// middle or its last byte is another field, one that differs only in letter case is the same.
TEST_F(ProgramTest, FieldNamesMatchInEveryByte) {
    for (std::size_t length = 1; length <= 20; ++length) {
        const std::string name = std::string("fieldnamesofanylength").substr(0, length);
        for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            std::string other = name;
            other[at] = '_';
            std::string upper = name;
            upper[at] = static_cast<char>(upper[at] - 'a' + 'A');
            host.rows = {{other, "1"}, {name, "2"}};
            SCOPED_TRACE(name + " against " + other);
            EXPECT_EQ(Run("a get " + upper + "\nprint a"), "ready");
            EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"2"});
            host.pane.clear();
        }
    }
}

TEST_F(ProgramTest, SetWritesTheLocalesSeparator) {
    host.separator = ',';
    host.rows = {{"v", ""}};
    calc.SetVariable("x", 2.5);
    EXPECT_EQ(Run("x set v\ny get v\nprint y"), "ready");
    EXPECT_EQ(host.rows[0].second, "2,5");
    EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"2,5"});
}

}  // namespace
}  // namespace vorn
