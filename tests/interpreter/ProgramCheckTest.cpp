// SPDX-License-Identifier: GPL-3.0-or-later
// The program check: each row a trap, the line that shows it, and what the check says and offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "interpreter/Interpreter.h"
#include "interpreter/ProgramCheck.h"

namespace vorn {
namespace {

struct Trap {
    const char* program;   // lines joined by \n; the warning is about the last line unless `line` says
    WarningKind kind;
    int line;              // from 1
    int column;
    const char* saying;    // a part of the warning's text
    const char* fixedLine; // nullptr: no repair offered
};

const Trap kTraps[] = {
    {"x = 2", WarningKind::PlainAssignment, 1, 3, "an assignment is \":=\"", "x := 2"},
    {"INC n", WarningKind::Capitals, 1, 1, "does nothing", "inc n"},
    {"Repeat\ninc i\nuntil i >= 3", WarningKind::Capitals, 1, 1, "does nothing", "repeat"},
    {"UNTIL n > 3", WarningKind::Capitals, 1, 1, "\"until\" in lower case", "until n > 3"},
    {"label top\nx GOTO top", WarningKind::Capitals, 2, 3, "jumps to the label \"TO top\"", "x goto top"},
    {"n INPUT width", WarningKind::Capitals, 1, 3, "\"Input Error\"", "n input width"},
    {"label a\nif 1 > 0 THEN a", WarningKind::Capitals, 2, 10, "\"Missing then keyword\"", "if 1 > 0 then a"},
    {"label a\nlabel b\nif 1 > 0 then a ELSE b", WarningKind::Capitals, 3, 17, "\"a ELSE b\"", "if 1 > 0 then a else b"},
    {"label big\nbudget := 1\nif budget > 3 then big", WarningKind::KeywordInName, 3, 4, "a GET statement", nullptr},
    {"label big\noffset := 1\nif offset > 3 then big", WarningKind::KeywordInName, 3, 4, "a SET statement", nullptr},
    {"repeats := 3", WarningKind::KeywordInName, 1, 1, "a REPEAT statement", nullptr},
    {"n := 0\nzinc n", WarningKind::KeywordInName, 2, 1, "an INC statement", nullptr},
    {"n := 0\nrepeat\ninc n\n// until n >= 3", WarningKind::CommentRuns, 4, 1, "runs as UNTIL", nullptr},
    {"x := 1 // note", WarningKind::CommentedStatement, 1, 1, "the assignment before it does not run", nullptr},
    {"goto nowhere", WarningKind::UndefinedLabel, 1, 6, "\"label nowhere not found\"", nullptr},
    {"x := 1\nif x > 1 then a else b\nlabel a", WarningKind::UndefinedLabel, 2, 22, "\"label b\"", nullptr},
    {"label a\nlabel a\ngoto a", WarningKind::DuplicateLabel, 2, 7, "defined on line 1", nullptr},
    {"label end \ngoto end", WarningKind::UnmatchableLabel, 1, 7, "blank around", "label end"},
    {"label end // exit\ngoto end", WarningKind::UnmatchableLabel, 1, 11, "line of its own", nullptr},
    {"  label top\ngoto top", WarningKind::UnmatchableLabel, 1, 1, "begins with a blank", "label top"},
    {"y := q+1", WarningKind::UnsetVariable, 1, 6, "gets Q: the expression does not compile", nullptr},
    {"y := 1 + w * 2", WarningKind::UnsetVariable, 1, 10, "gets W", nullptr},
    {"print total", WarningKind::UnsetVariable, 1, 7, "it prints 0", nullptr},
    {"if size > 2 then a\nlabel a", WarningKind::UnsetVariable, 1, 4, "SIZE", nullptr},
    {"goto end\nprint x\nlabel end", WarningKind::Unreachable, 2, 1, "no path", nullptr},
};

std::string Described(const std::vector<ProgramWarning>& warnings) {
    std::ostringstream text;
    for (const ProgramWarning& w : warnings)
        text << w.line + 1 << ":" << w.column << " [" << WarningKindName(w.kind) << "] " << w.text << "\n";
    return text.str();
}

TEST(ProgramCheck, EachTrapIsWarnedAtItsPlaceWithItsRepair) {
    for (const Trap& trap : kTraps) {
        SCOPED_TRACE(trap.program);
        const std::vector<ProgramWarning> warnings = CheckProgram(trap.program);
        const ProgramWarning* found = nullptr;
        for (const ProgramWarning& w : warnings)
            if (w.kind == trap.kind && w.line + 1 == trap.line) found = &w;
        ASSERT_NE(found, nullptr) << Described(warnings);
        EXPECT_EQ(found->column, trap.column) << Described(warnings);
        EXPECT_NE(found->text.find(trap.saying), std::string::npos) << found->text;
        if (trap.fixedLine == nullptr) {
            EXPECT_FALSE(found->fixedLine.has_value());
        } else {
            ASSERT_TRUE(found->fixedLine.has_value());
            EXPECT_EQ(*found->fixedLine, trap.fixedLine);
            // The repair is itself clean of the warning it answers.
            std::string program = trap.program;
            std::vector<std::string> lines;
            std::istringstream split(program);
            for (std::string l; std::getline(split, l);) lines.push_back(l);
            lines[static_cast<std::size_t>(trap.line - 1)] = *found->fixedLine;
            for (const ProgramWarning& w : CheckProgramLines(lines))
                EXPECT_FALSE(w.kind == trap.kind && w.line + 1 == trap.line) << w.text;
        }
    }
}

// Lines that read as they run: the language's own working forms get no warning.
TEST(ProgramCheck, LinesThatRunAsTheyReadAreNotWarned) {
    const char* const kClean[] = {
        "PRINT X",                                   // PRINT is read in any letter case
        "label end\nGOTO end",                       // at the start of the line the cut is the same
        "LABEL top\ngoto top",                       // label lookups ignore letter case
        "label a\nIF x>1 then a",                    // cut from position 3, as at the start
        "n := 1\nlabel next\ninc n\nif n < 5 then next",
        "repeat\ninc i\nuntil i >= 3",
        "until margin d",                            // an UNTIL, as written
        "// a remark about nothing",
        "",
        "   ",
        "x := 0\nif x = 0 then done\nprint x\nlabel done",
        "a := 3\nb := a MOD 2\nc := aMODa",          // words cut out of a name stay unjudged
        "y := SIN(X)+PI",
        "km input Kilometres (0 ends)\nmiles := km/1.609344",
        "total get Price\ntotal set Price",
        "margin -0.5, 0.5\nrepeat\nd := d/2\nuntilmargin d",
    };
    for (const char* program : kClean) {
        SCOPED_TRACE(program);
        EXPECT_EQ(Described(CheckProgram(program)), "");
    }
}

// An UNTIL reached before any REPEAT goes back to a mark an earlier run may have left, any line;
// after it nothing is called unreachable.
TEST(ProgramCheck, UntilBeforeAnyRepeatMayReachEveryLine) {
    EXPECT_EQ(Described(CheckProgram("i := 0\nuntil i > 1\ngoto end\nprint i\nlabel end")), "");
    EXPECT_NE(Described(CheckProgram("i := 0\nrepeat\nuntil i > 1\ngoto end\nprint i\nlabel end")), "");
}

TEST(ProgramCheck, KindNamesGoBothWays) {
    for (int k = 0; k < kWarningKindCount; ++k) {
        const auto kind = static_cast<WarningKind>(k);
        EXPECT_EQ(WarningKindNamed(WarningKindName(kind)), kind);
    }
    EXPECT_FALSE(WarningKindNamed("no-such-kind").has_value());
}

TEST(ProgramCheck, ShippedExamplesGetNoWarning) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VORN_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".kcp") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(Described(CheckProgram(text.str())), "");
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace vorn
