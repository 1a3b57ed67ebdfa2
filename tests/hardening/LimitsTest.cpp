// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs far beyond any real use: each gives a defined result or a clear error, in bounded time,
// and the memory it takes stays within a small multiple of its size.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ChildProcess.h"
#include "calc/CalculatorComponent.h"
#include "documents/TableFile.h"
#include "interpreter/Interpreter.h"
#include "interpreter/InterpreterHost.h"

namespace vorn::hardening {
namespace {

constexpr std::size_t Million = 1000000;

// A memory bound: Factor times the input, plus room for the allocator's own pools (and, under the
// sanitizers, for their shadow and quarantine). The interpreter keeps a fixed record per line, some
// hundred bytes, so its factors are large; what the bound catches is growth beyond linear, such as
// a copy of the rest of the text at every level. The expressions pass a smaller allowance.
void ExpectBounded(const ChildOutcome& Outcome, std::size_t InputBytes, std::size_t Factor,
                   long PoolsKb = 64 * 1024) {
    ASSERT_TRUE(Outcome.Finished) << Describe(Outcome);
    EXPECT_EQ(Outcome.Complaint, "") << Describe(Outcome);
    const long boundKb = static_cast<long>(InputBytes * Factor / 1024) + PoolsKb;
    EXPECT_LE(Outcome.PeakGrowthKb, boundKb) << "input of " << InputBytes << " bytes";
    std::printf("[ memory   ] %zu input bytes, peak growth %ld KiB\n", InputBytes, Outcome.PeakGrowthKb);
}

// The expected value, or the expected engine error with a message; never a crash or a hang.
std::string EvaluateOrComplain(const std::string& Text, long double Expected, const char* ExpectedError = nullptr) {
    TkwCalc calc;
    try {
        calc.SetExpression(Text);
        const long double value = calc.Value();
        if (ExpectedError) return std::string("a value instead of ") + ExpectedError;
        if (value != Expected) return "value " + std::to_string(static_cast<double>(value));
    } catch (const Exception& error) {
        if (std::string(error.what()).empty()) return std::string(error.ClassName()) + " without a message";
        if (ExpectedError && std::string(error.ClassName()) != ExpectedError) return error.ClassName();
    }
    return "";
}

std::string Repeated(const std::string& Part, std::size_t Times) {
    std::string text;
    text.reserve(Part.size() * Times);
    for (std::size_t i = 0; i < Times; ++i) text += Part;
    return text;
}

// The compiler keeps one link per character, the operator positions and one answer per operator
// or call that holds the rest of the text (a bracket pair alone keeps none), and it remembers the
// answers of operand tests, at most one per unit of its work budget, which is linear in the text;
// so each kind of text has its own factor, measured under the sanitizers with some room. An answer
// or a position table per bracket level, or a copy of the rest of the text at each, would exceed them.
TEST(LimitsTest, DeeplyNestedExpressionsGiveAValueOrAnError) {
    struct Case {
        const char* Name;
        std::string Text;
        long double Expected;
        const char* Error;     // the error class instead of a value
        std::size_t Factor;    // bytes per input byte
    };
    const std::string open(Million, '('), close(Million, ')');
    const Case cases[] = {
        {"brackets", open + "1" + close, 1, nullptr, 10},
        {"brackets around a sum", open + "1+1" + close, 2, nullptr, 10},
        {"brackets and a sign too many", open + "1" + close + "+", 0, "ESyntaxError", 10},
        {"brackets around nothing valid", open + "#" + close, 0, "ESyntaxError", 10},
        {"unclosed brackets", open + "1", 0, "EMissMatchingBracket", 8},
        {"closing brackets only", "1" + close, 0, "EMissMatchingBracket", 8},
        {"closing before opening", Repeated(")(", Million), 0, "ESyntaxError", 10},
        {"signs", std::string(Million, '-') + "1", 0, "ESyntaxError", 32},
        {"function calls", Repeated("abs(", Million / 4) + "1" + std::string(Million / 4, ')'), 0,
         "ETooManyNestings", 24},
        {"calls of calls", Repeated("SIN(", Million / 2) + "A" + std::string(Million / 2, ')'), 0,
         "ETooManyNestings", 24},
        {"sums in brackets", Repeated("(A+", Million / 3) + "A" + std::string(Million / 3, ')'), 0,
         "ETooManyNestings", 48},
        {"powers", "1" + std::string(Million / 2, '^'), 0, "ESyntaxError", 32},
        {"long sum", "1" + Repeated("+1", Million / 2), 0, "ETooManyNestings", 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectBounded(RunInChild([&] { return EvaluateOrComplain(c.Text, c.Expected, c.Error); }),
                      c.Text.size(), c.Factor, 16 * 1024);
    }
}

class QuietHost : public InterpreterHost {
public:
    void InsertOutputLine(std::string_view Line) override { printed += Line.size() + 2; }
    std::string AskInput(const std::string&) override { return "1"; }
    int RecordRowCount() const override { return 1; }
    std::string_view RecordName(int) const override { return "field"; }
    std::string_view RecordValue(int) const override { return "2"; }
    void SetRecordValue(int, std::string_view) override {}
    void ProcessMessages() override {}
    char DecimalSeparator() const override { return '.'; }
    std::size_t printed = 0;
};

std::string RunOrComplain(const std::string& Program, const std::string& Outcome, const char* Variable,
                          long double Expected) {
    TkwCalc calc;
    QuietHost host;
    Interpreter interpreter(calc, host);
    const std::string status = interpreter.RunProgram(Program).Status();
    if (status != Outcome) return "outcome \"" + status.substr(0, 80) + "\"";
    if (Variable && calc.GetVariable(Variable) != Expected)
        return std::string(Variable) + " = " + std::to_string(static_cast<double>(calc.GetVariable(Variable)));
    return "";
}

TEST(LimitsTest, AProgramOfAMillionLinesRunsToItsEnd) {
    struct Case {
        const char* Name;
        std::string Program;
        const char* Outcome;
        const char* Variable;
        long double Expected;
    };
    std::string increments, jumps, emptyLines(Million, '\n');
    for (std::size_t i = 0; i < Million; ++i) increments += "inc n\r\n";
    // every second line jumps over the next one to a label, found by a search from the top
    for (std::size_t i = 0; i < 1000; ++i)
        jumps += "goto l" + std::to_string(i) + "\nlabel l" + std::to_string(i) + "\ninc n\n";
    const std::string longLine = "n := 3" + std::string(Million, ' ');
    const std::string hugeNumber = "n := " + std::string(Million, '9');
    const std::string nested = std::string(Million / 2, '(') + "1" + std::string(Million / 2, ')');
    const std::string deepCondition = "n := 1\nif " + nested + " = n then done\nn := 7\nlabel done\ninc n";
    const Case cases[] = {
        {"increments", increments, "ready", "N", static_cast<long double>(Million)},
        {"empty lines", emptyLines, "ready", nullptr, 0},
        {"jumps to labels", jumps, "ready", "N", 1000},
        {"one line of a million characters", longLine, "ready", "N", 3},
        {"a number of a million digits", hugeNumber, "Assign Error", nullptr, 0},
        {"a condition nested a million brackets deep", deepCondition, "ready", "N", 2},
        {"an assignment nested as deep", "n := " + nested, "ready", "N", 1},
        {"an error on the last line", increments + "goto nowhere", "label nowhere not found", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectBounded(RunInChild([&] { return RunOrComplain(c.Program, c.Outcome, c.Variable, c.Expected); }, 300),
                      c.Program.size(), 128);
    }
}

class LimitsOnDiskTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("vorn-limits-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Write(const std::string& Name, const std::string& Bytes) {
        const std::string path = (folder_ / Name).string();
        std::ofstream(path, std::ios::binary) << Bytes;
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(LimitsOnDiskTest, AHundredMegabyteLineReadsWhole) {
    constexpr std::size_t Size = 100 * Million;
    struct Case {
        const char* Name;
        std::string Bytes;
        int Cols;
    };
    // one cell of 100 MB under a short header; then two lines of 25 MB of one-byte fields (the
    // delimiter needs the same count in both), 25 million cells
    std::string single = "name\r\n" + std::string(Size, 'x') + "\r\n";
    std::string line(Size / 4, 'c');
    for (std::size_t i = 1; i < line.size(); i += 2) line[i] = ',';
    line += "d\r\n";
    const int fieldCount = static_cast<int>(line.size() / 2);
    std::string fields = line + line;
    const Case cases[] = {{"one cell", std::move(single), 1}, {"one-byte fields", std::move(fields), fieldCount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Write("line.csv", c.Bytes);
        const std::size_t size = c.Bytes.size();
        ExpectBounded(RunInChild([&]() -> std::string {
                          RecordTable table(1, 2);
                          ReadTableFile(table, path);
                          if (table.RowCount() != 2) return "rows " + std::to_string(table.RowCount());
                          if (table.ColCount() != c.Cols) return "columns " + std::to_string(table.ColCount());
                          if (c.Cols == 1 && table.Cell(0, 1).size() != Size) return "the cell was cut";
                          if (c.Cols > 1 && table.Cell(c.Cols - 1, 1) != "d") return "the last field was lost";
                          WriteTableFile(table, path + ".saved");
                          return "";
                      }),
                      size, 12);
    }
}

TEST_F(LimitsOnDiskTest, AMillionRowsReadAndWriteBack) {
    std::string bytes = "name,price,count\r\n";
    for (std::size_t row = 0; row < Million; ++row)
        bytes += "item" + std::to_string(row) + "," + std::to_string(row % 977) + ".5,7\r\n";
    const std::string path = Write("rows.csv", bytes);
    ExpectBounded(RunInChild([&]() -> std::string {
                      RecordTable table(1, 2);
                      ReadTableFile(table, path);
                      if (table.RowCount() != static_cast<int>(Million) + 1) return "rows " + std::to_string(table.RowCount());
                      if (table.Cell(0, Million) != "item999999") return "the last row was lost";
                      if (TableFileText(table) != bytes) return "the written table differs from the file";
                      return "";
                  }),
                  bytes.size(), 12);
}

}  // namespace
}  // namespace vorn::hardening
