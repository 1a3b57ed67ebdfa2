// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstring>
#include <random>

#include "ProgramFixture.h"
#include "interpreter/ProgramText.h"

using namespace std::string_literals;

namespace vorn {
namespace {

// The classifier tries its keywords in a fixed order over the whole line, so neither a keyword's
// position nor the number of them decides. Each row is a line with several keywords or a near
// miss. "untilmargin d" holds no "until " because the blank is part of that keyword, while "until
// margin d" does and stops there.
TEST(ClassifyLine, FirstKeywordOfTheFixedOrderDecides) {
    struct Row {
        const char* line;
        TLineKind kind;
    };
    const Row rows[] = {
        {"x := 1 // note", lkComment},          // the comment test comes before the assignment
        {"// loop until done", lkUntil},        // ... and after UNTIL
        {"INC X", lkOther},                     // as-typed keywords only in lower case
        {"DEC X", lkOther},
        {"REPEAT", lkOther},
        {"UNTIL X>1", lkOther},
        {"PRINT X", lkPrint},                   // lower-cased keywords in any case
        {"X := 1", lkAssign},
        {"repeats := 3", lkRepeat},             // "repeat" needs no blank and comes before ":="
        {"if budget > 3 then done", lkGet},     // "get " inside a word, before "if "
        {"if offset > 3 then done", lkSet},
        {"untilmargin d", lkUntilMargin},
        {"until margin d", lkUntil},
        {"margin -1, 1", lkMargin},
        {"LABEL top", lkLabel},
        {"zinc n", lkInc},
        {"dec n", lkDec},
        {"x Input y", lkInput},
        {"a OUTPUT b", lkOutput},
        {"Goto end", lkGoto},
        {"IF a>b then c", lkIf},
        {"x GET y", lkGet},
        {"x set y", lkSet},
        {"label x := 1", lkLabel},              // label before assignment
        {"print := 1", lkPrint},
        {"", lkOther},
        {"    ", lkOther},
        {"just some words", lkOther},
        {"until", lkOther},                     // no blank after the keyword
        {"x:=1", lkAssign},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Interpreter::ClassifyLine(row.line), row.kind);
    }
}

// The rule as written: each keyword searched over the whole line in turn.
TLineKind ClassifyByTheOrderOfSearches(const std::string& line) {
    // The order of the rows is the rule itself, so moving one changes results. "untilmargin " has
    // to stand before "margin ", which it contains, and "get " and "set " stand before "if ".
    // Where lowerCased is false the keyword is searched in the line as typed, so "INC " is not
    // found.
    const struct {
        const char* text;
        bool lowerCased;
        TLineKind kind;
    } tests[] = {
        {"until ", false, lkUntil},  {"//", false, lkComment},     {"label ", true, lkLabel},
        {"inc ", false, lkInc},      {"dec ", false, lkDec},       {"input ", true, lkInput},
        {"output ", true, lkOutput}, {"print ", true, lkPrint},    {"goto ", true, lkGoto},
        {"repeat", false, lkRepeat}, {":=", true, lkAssign},       {"get ", true, lkGet},
        {"set ", true, lkSet},       {"if ", true, lkIf},          {"untilmargin ", false, lkUntilMargin},
        {"margin ", false, lkMargin},
    };
    // Only the ASCII capitals are lowered, so bytes above 127, such as the two of the last piece
    // in the mixed-line test, stay as they are whatever the locale.
    std::string lower = line;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The first row with a hit wins, wherever the hit lies. In "x := 1 // note" the ":=" comes
    // earlier in the text, but "//" comes earlier in the table, so the line is a comment.
    for (const auto& test : tests)
        if ((test.lowerCased ? lower : line).find(test.text) != std::string::npos) return test.kind;
    return lkOther;
}

// Compares the classifier with the plain rule above on lines glued from one to five pieces. Some
// pieces are only fragments, so that a keyword can arise across a join: "re" and "peat", "unti"
// and "l ", "/" and "/", "mar" and "gin ".
TEST(ClassifyLine, AgreesWithTheOrderOfSearchesOnMixedLines) {
    const char* pieces[] = {"until ", "UNTIL ", "//",     "label ", "LaBeL ", "inc ",  "Inc ",  "dec ",
                            "input ", "INPUT ", "output ", "print ", "PRINT ", "goto ", "GoTo ", "repeat",
                            "Repeat", ":=",     "get ",   "GET ",   "set ",   "SeT ",  "if ",   "IF ",
                            "untilmargin ",     "margin ", "MARGIN ", "x",    " ",     "untilm", "inc",
                            "re",     "peat",   "unti",   "l ",     "/",      "mar",   "gin ",  "\xC3\x89"};
    // The fixed seed gives the same lines on each run with the same standard library, so a
    // mismatch can be repeated.
    std::mt19937 random(12345);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), count(1, 5);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        for (size_t n = count(random); n > 0; --n) line += pieces[pick(random)];
        SCOPED_TRACE(line);
        ASSERT_EQ(Interpreter::ClassifyLine(line), ClassifyByTheOrderOfSearches(line));
    }
}

TEST_F(ProgramTest, EveryKindTheClassifierGivesHasAHandlerAndNoOtherEntryIsFilled) {
    for (int kind = 0; kind < 32; ++kind) {
        SCOPED_TRACE(kind);
        // The kinds up to lkMargin are taken as one unbroken range, with lkOther apart from it. A
        // kind added after lkMargin needs this condition extended, or its handler counts as an
        // entry that should be empty.
        const bool used = kind <= lkMargin || kind == lkOther;
        EXPECT_EQ(interpreter.StatementHandlers[static_cast<size_t>(kind)] != nullptr, used);
    }
}

// The margins are compared bit by bit because a default written as a double would be close but not
// equal: 0.1 widened from a double has the significand 0xCCCCCCCCCCCCD000.
TEST_F(ProgramTest, MarginDefaultsAreTheExtendedValuesNearestATenth) {
    // Extended layout: 64-bit significand, then the sign and the 15-bit exponent.
    auto bits = [](long double value, unsigned long long& significand, unsigned& signAndExponent) {
        // A long double may take more bytes than the ten that carry its value. Only those ten are
        // read below, so the padding cannot affect the comparison.
        unsigned char raw[sizeof(long double)] = {};
        std::memcpy(raw, &value, sizeof value);
        std::memcpy(&significand, raw, 8);
        signAndExponent = static_cast<unsigned>(raw[8] | (raw[9] << 8));
    };
    unsigned long long significand = 0;
    unsigned signAndExponent = 0;
    bits(interpreter.HighMargin, significand, signAndExponent);
    // The exponent 0x3FFB less the bias 0x3FFF is -4, and this significand stands for about 1.6,
    // so the value is 1.6 / 16 = 0.1. The low margin differs only in the sign bit, 0x8000, which
    // makes 0x3FFB into 0xBFFB.
    EXPECT_EQ(significand, 0xCCCCCCCCCCCCCCCDull);
    EXPECT_EQ(signAndExponent, 0x3FFBu);
    bits(interpreter.LowMargin, significand, signAndExponent);
    EXPECT_EQ(significand, 0xCCCCCCCCCCCCCCCDull);
    EXPECT_EQ(signAndExponent, 0xBFFBu);
}

// CR LF, a lone CR and a lone LF each end one line, and a break at the very end adds no further
// line. So an empty text has no lines, while a single break gives one empty line; the runner
// reports these two differently.
TEST(SplitProgramLines, LineEndsNulAndTheFinalBreak) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitProgramLines(""), Lines{});
    EXPECT_EQ(SplitProgramLines("\r\n"), Lines{""});
    EXPECT_EQ(SplitProgramLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitProgramLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitProgramLines("a\n\r"), (Lines{"a", ""}));  // LF then CR: two line ends
    // The length is given because a string built from the bare literal would end at the NUL and
    // never put it to the test.
    EXPECT_EQ(SplitProgramLines(std::string("a\nb\0c\nd", 7)), (Lines{"a", "b"}));
}

TEST(Runner, OutcomesOfWholeRuns) {
    // After the name and the program come the input answers, the printed lines and the status.
    // "Ready" with a capital belongs to a program without lines, "ready" to a run that executed
    // some. A variable never assigned prints as 0. The last row sums 2*i for i from 1 to 100,
    // which is 100 * 101 = 10100.
    const ProgramCase rows[] = {
        {"no lines at all", "", {}, {}, "Ready"},
        {"a NUL first is no lines", "\0print x"s, {}, {}, "Ready"},
        {"one empty line runs", "\r\n", {}, {}, "ready"},
        {"plain text lines succeed", "hello world\r\n   \r\n", {}, {}, "ready"},
        {"comment stops the assignment", "x := 1 // note\r\nprint x", {}, {"0"}, "ready"},
        {"the failing line ends the run", "x := 2\r\nprint x\r\n:= 5\r\nprint x", {}, {"2"}, "Assign Error"},
        {"last line fails", "print x\r\ngoto nowhere", {}, {"0"}, "label nowhere not found"},
        {"jump to a label on the last line", "goto end\r\nprint x\r\nlabel end", {}, {}, "ready"},
        {"tabs are blanks", "x\t:=\t5\r\nprint\tx", {}, {"5"}, "ready"},
        {"CR and LF alone end lines", "x := 3\rprint x\ny := x*2\r\nprint y", {}, {"3", "6"}, "ready"},
        {"a NUL ends the text", "x := 4\nprint x\n\0print x"s, {}, {"4"}, "ready"},
        {"canonical loop", "i := 0\nx := 0\nrepeat\ninc i\nx := x+i*2\nuntil i >= 100\nprint x", {}, {"10100"},
         "ready"},
    };
    for (const ProgramCase& row : rows) ExpectRuns(row);
}

// Neither the calculator's variables nor the pane is reset between runs, so the second run counts
// on from 1 and its line lands below the first.
TEST_F(ProgramTest, VariablesAndPrintedLinesOutliveARun) {
    EXPECT_EQ(Run("inc n\r\nprint n"), "ready");
    EXPECT_EQ(Run("inc n\r\nprint n"), "ready");
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ProgramTest, EachRunCutsItsOwnLines) {
    EXPECT_EQ(Run("goto a\nlabel a\nx := 1\nprint x"), "ready");
    EXPECT_EQ(Run("goto b\nlabel a"), "label b not found");
    EXPECT_EQ(Run("x := 1\nlabel a\nx := 2\nprint x"), "ready");
    EXPECT_EQ(host.OutputLines(), (std::vector<std::string>{"1", "2"}));
}

// The refused assignment stores 0 over the 5. The run goes on only because a parser event is bound
// to the calculator; without one the same line ends the run with "Assign Error".
TEST_F(ProgramTest, SyntaxErrorIsReportedAndTheRunGoesOn) {
    EXPECT_EQ(Run("x := 5\r\nx := 1+\r\ny := 7\r\nprint x"), "ready");
    EXPECT_EQ(syntaxErrors, 1);
    EXPECT_EQ(host.OutputLines(), std::vector<std::string>{"0"});
    EXPECT_EQ(Variable("y"), 7);
}

TEST_F(ProgramTest, MessagesAreProcessedEveryThousandLines) {
    // 1 + 2 * 1000 + 1 executed lines.
    EXPECT_EQ(Run("repeat\ninc i\nuntil i >= 1000\nprint i"), "ready");
    EXPECT_EQ(host.messageRounds, 2);
}

TEST_F(ProgramTest, ExecutedLinesCountInThousandsDuringARunAndExactlyAfterIt) {
    std::vector<std::int64_t> seen;
    host.onMessages = [&] { seen.push_back(interpreter.ExecutedLines()); };
    EXPECT_EQ(Run("repeat\ninc i\nuntil i >= 1000\nprint i"), "ready");
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1000, 2000}));
    EXPECT_EQ(interpreter.ExecutedLines(), 2002);
    // A failing line counts; the next run starts again from nothing.
    EXPECT_EQ(Run("inc i\nmy var := 5\ninc i"), "Assign Error");
    // The first "inc i" and the refused name make two; the third line is not reached.
    EXPECT_EQ(interpreter.ExecutedLines(), 2);
    EXPECT_EQ(Run(""), "Ready");
    EXPECT_EQ(interpreter.ExecutedLines(), 0);
}

// The hook runs only once in a thousand lines, so that is where this request is both made and
// obeyed. The status is still "ready"; only the stopped flag tells the run from one that reached
// its end.
TEST_F(ProgramTest, StopEndsTheRunRightAfterTheNextThousandLines) {
    host.onMessages = [this] { interpreter.Stop1Click(); };
    EXPECT_EQ(Run("label top\ninc i\ngoto top"), "ready");
    EXPECT_EQ(host.messageRounds, 1);
    // The label runs once, then "inc i" and "goto top" alternate: line 1000 is the 500th inc.
    EXPECT_EQ(Variable("i"), 500);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.line, 1);
}

// A stop request counts only for the run in progress, so both lines of the later run are executed.
TEST_F(ProgramTest, AStopGivenBetweenRunsIsForgotten) {
    interpreter.Stop1Click();
    EXPECT_EQ(Run("inc i\ninc i"), "ready");
    EXPECT_EQ(Variable("i"), 2);
}

TEST_F(ProgramTest, ARunStartedWhileOneIsGoingOnIsRefused) {
    // The start value differs from the empty status of a refused run, so the check also proves
    // that the hook was called.
    std::string nested = "unset";
    host.onMessages = [&] { nested = interpreter.RunProgram("inc j").Status(); };
    EXPECT_EQ(Run("repeat\ninc i\nuntil i >= 1000"), "ready");
    EXPECT_EQ(nested, "");
    EXPECT_EQ(Variable("j"), 0);
    EXPECT_EQ(Variable("i"), 1000);
}

// A batch prepares its program once and runs it per record: every run must go as RunProgram's
// would, the lines kept from one run to the next notwithstanding (variables created on the way,
// jumps, a refused text, a failing run).
TEST(Runner, APreparedProgramRunsAgainAsRunProgramRunsIt) {
    // n outlives each run and picks the path. Runs 1 and 2 print n*10; run 3 jumps to "second",
    // where the refused text leaves the run going; run 4 also jumps to "fail" and divides by zero;
    // run 5 takes the path of run 3 again, which shows that a failure leaves nothing behind.
    const std::string program =
        "inc n\r\nif n >= 3 then second\r\nx := n*10\r\nprint x\r\ngoto end\r\nlabel second\r\n"
        "y := 1+\r\nprint n\r\nif n = 4 then fail\r\ngoto end\r\nlabel fail\r\nz := n / 0\r\nlabel end\r\n";
    // Each interpreter needs its own calculator and host: with a shared one, n would rise twice in
    // each pass.
    TkwCalc preparedCalc, plainCalc;
    ScriptedHost preparedHost, plainHost;
    Interpreter prepared(preparedCalc, preparedHost), plain(plainCalc, plainHost);
    int preparedErrors = 0, plainErrors = 0;
    // The events do more than count: without one bound, "y := 1+" would fail run 3.
    preparedCalc.SetOnParserError([&](TkwCustomCalc&, const Exception&) { ++preparedErrors; });
    plainCalc.SetOnParserError([&](TkwCustomCalc&, const Exception&) { ++plainErrors; });
    ASSERT_TRUE(prepared.Prepare(program));
    std::vector<std::string> statuses;
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        const std::string status = prepared.RunPrepared().Status();
        EXPECT_EQ(status, plain.RunProgram(program).Status());
        statuses.push_back(status);
        EXPECT_EQ(preparedHost.OutputLines(), plainHost.OutputLines());
        EXPECT_EQ(preparedErrors, plainErrors);
        for (const char* name : {"n", "x", "y", "z"}) EXPECT_EQ(preparedCalc.GetVariable(name), plainCalc.GetVariable(name));
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"ready", "ready", "ready", "Assign Error", "ready"}));
    EXPECT_EQ(preparedHost.OutputLines(), (std::vector<std::string>{"10", "20", "3", "4", "5"}));
    // The refused text is met in runs 3, 4 and 5 and reported each time, although it was prepared
    // only once.
    EXPECT_EQ(preparedErrors, 3);

    ASSERT_TRUE(prepared.Prepare(""));
    EXPECT_EQ(prepared.RunPrepared().Status(), "Ready");
}

TEST_F(ProgramTest, PreparingOrRunningAPreparedProgramWhileARunGoesOnIsRefused) {
    // Both start values are the opposite of what a refusal gives, so the checks fail if the hook
    // never ran.
    bool preparedInside = true;
    std::string ranInside = "unset";
    host.onMessages = [&] {
        preparedInside = interpreter.Prepare("inc j");
        ranInside = interpreter.RunPrepared().Status();
    };
    EXPECT_EQ(Run("repeat\ninc i\nuntil i >= 1000"), "ready");
    EXPECT_FALSE(preparedInside);
    EXPECT_EQ(ranInside, "");
    EXPECT_EQ(Variable("j"), 0);
    // The refused call must leave the lines of the running program alone: three are still there,
    // not the one of "inc j".
    EXPECT_EQ(interpreter.ProgramLines.size(), 3u);
}

}  // namespace
}  // namespace vorn
