// SPDX-License-Identifier: GPL-3.0-or-later
// Runs any bytes as a program: every run must end with an outcome, within bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"
#include "interpreter/InterpreterHost.h"

namespace {

class FuzzHost : public vorn::InterpreterHost {
public:
    vorn::Interpreter* interpreter = nullptr;
    std::vector<std::pair<std::string, std::string>> rows{{"price", "12.5"}, {"count", ""}, {"", "x"},
                                                          {"Word", "abc"}, {"n", "-1E5"}};
    std::size_t printed = 0;

    void InsertOutputLine(std::string_view line) override { printed += line.size() + 2; }
    std::string AskInput(const std::string& prompt) override { return prompt.size() % 2 ? "2.5" : prompt; }
    int RecordRowCount() const override { return static_cast<int>(rows.size()); }
    std::string_view RecordName(int row) const override { return rows.at(static_cast<std::size_t>(row)).first; }
    std::string_view RecordValue(int row) const override { return rows.at(static_cast<std::size_t>(row)).second; }
    void SetRecordValue(int row, std::string_view value) override { rows.at(static_cast<std::size_t>(row)).second = value; }
    // Endless loops are the user's choice; the fuzzer stops them as Stop would.
    void ProcessMessages() override {
        if (++rounds >= 2) interpreter->Stop1Click();
    }
    char DecimalSeparator() const override { return '.'; }

private:
    int rounds = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::TkwCalc calc;
    FuzzHost host;
    vorn::Interpreter interpreter(calc, host);
    host.interpreter = &interpreter;
    calc.SetOnParserError([](vorn::TkwCustomCalc&, const vorn::Exception&) {});
    const std::string program(reinterpret_cast<const char*>(data), size);
    const std::string status = interpreter.RunProgram(program).Status();
    if (status.empty()) __builtin_trap();  // every run has an outcome
    // A second run over the same state: the mark, the margins and the variables live on.
    interpreter.RunProgram(program);
    return 0;
}
