// SPDX-License-Identifier: GPL-3.0-or-later
// Vorn's calculator in a C++ program: a compiled expression over changing variables, an error
// with the engine's message, a bulk evaluation and a program with a record.
//
//     c++ -std=c++20 loan.cpp $(pkg-config --cflags --libs vorn) -o loan && ./loan
#include <cstdio>
#include <vector>

#include <vorn/vorn.hpp>

int main() {
    using namespace vorn::api;
    Calculator calc;

    // Compiled once; it reads RATE and N again at every evaluation.
    calc.SetVariable("Amount", 1000);
    calc.SetVariable("Rate", 0);  // a name is a variable once it is set
    calc.SetVariable("N", 12);
    Expression payment = calc.Compile("AMOUNT*RATE/(1-POWER(1+RATE,-N))");
    for (double rate : {0.01, 0.02}) {
        calc.SetVariable("Rate", rate);
        std::printf("rate %.2f: %.2f a month\n", rate, payment());
    }

    try {
        calc.Evaluate("LN(0)");
    } catch (const Exception& error) {
        std::printf("LN(0): %s: %s\n", error.ClassName(), error.what());
    }

    // The same expression over columns of values, on two threads.
    std::vector<double> rates{0.005, 0.01, 0.015, 0.0};
    std::vector<double> months(rates.size(), 24);
    std::vector<double> results(rates.size());
    std::vector<ErrorCode> errors(rates.size());
    const BulkSummary summary = EvaluateBulk(payment, {{"RATE", rates.data()}, {"N", months.data()}}, rates.size(),
                                             results.data(), errors.data(), {2});
    for (std::size_t row = 0; row < rates.size(); ++row) {
        if (errors[row] == ErrorCode::None) std::printf("row %zu: %.2f\n", row, results[row]);
        else std::printf("row %zu: %s\n", row, FixedMessage(errors[row]));
    }
    std::printf("%zu of %zu rows failed\n", summary.failedRows, rates.size());

    // A program with a record: GET reads a field, SET writes one, PRINT's lines come back.
    RecordHost host;
    host.record = {{"Amount", "2500"}, {"Payment", ""}};
    Program program(calc,
                    "amount get amount\n"
                    "monthly := amount*rate/(1-power(1+rate,-n))\n"
                    "monthly set payment\n"
                    "print monthly\n");
    const ProgramOutcome outcome = program.Run(host);
    std::printf("status: %s, printed %s, Payment is now %s\n", outcome.status.c_str(),
                outcome.printed.empty() ? "nothing" : outcome.printed[0].c_str(), host.record[1].second.c_str());
    return outcome.failed ? 1 : 0;
}
