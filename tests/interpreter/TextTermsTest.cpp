// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/TextTerms.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(SameTextIgnoringCase, WholeTextsByTheCaseRulesAndItsKeyAgrees) {
    struct Row {
        const char* a;
        const char* b;
        bool same;
    };
    const Row rows[] = {
        {"label End", "LABEL end", true},
        {"label end", "label end ", false},   // whole texts
        {"label end", " label end", false},
        {"", "", true},
        {"\xC3\x89TAGE", "\xC3\xA9tage", true},   // É and é
        {"\xCE\xA3", "\xCF\x83", true},           // Σ and σ
        {"stra\xC3\x9F" "e", "STRASSE", false},  // no folding of ß into two letters
        {"\xC3", "\xC3", true},                   // a cut sequence is a byte as it stands
        {"\xC3", "\xE3", false},
        {"\xE3", "\xC3\xA3", false},
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80", true},  // beyond Unicode: bytes as they stand
        {"\xF4\x90\x80\x80", "\xF4", false},
        {"\xFF" "A", "\xFF" "a", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " | " + row.b);
        EXPECT_EQ(SameTextIgnoringCase(row.a, row.b), row.same);
        EXPECT_EQ(CaseKey(row.a) == CaseKey(row.b), row.same);
    }
}

TEST(TextTerms, PositionsCountFromOneAndZeroMeansAbsent) {
    EXPECT_EQ(Position("x := 1", ":="), 3u);
    EXPECT_EQ(Position("X INPUT w", "input "), 0u);
    EXPECT_EQ(PositionLowerCased("X INPUT w", "input "), 3u);
    EXPECT_EQ(TextFrom("X INPUT width", 0 + 6), "UT width");  // absent keyword: from its length + 1
    EXPECT_EQ(TextFrom("abc", 0), "abc");
    EXPECT_EQ(TextFrom("abc", 4), "");
    EXPECT_EQ(TextBefore("abc", 0), "");
    EXPECT_EQ(TextBefore("abc", 1), "");
    EXPECT_EQ(TextBefore("abc", 3), "ab");
    EXPECT_EQ(Trimmed(std::string_view("\x01\t x y \x7F\x20\0", 9)), "x y \x7F");
    EXPECT_EQ(WithoutBlanks(" a b\tc "), "ab\tc");
    EXPECT_EQ(LowerCased("AbC\xC3\x89"), "abc\xC3\x89");
}

}  // namespace
}  // namespace vorn
