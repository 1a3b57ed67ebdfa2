// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --chart: the run is vornc's own; the chart of what it printed is drawn by vornc-chart.
#include <cstdio>

#include "ChartCommand.h"
#include "ChartPart.h"
#include "CheckedOutput.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "chart/PrintedValues.h"

namespace vornc {

namespace {

// PRINT lines go to stdout as always and are kept for the chart.
class ChartingHost : public ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;
    void InsertOutputLine(std::string_view line) override {
        ConsoleHost::InsertOutputLine(line);
        printed_.Add(line, DecimalSeparator());
        printed_.Add("\r\n", DecimalSeparator());
    }
    const vorn::PrintedValues& Printed() const { return printed_; }

private:
    vorn::PrintedValues printed_;
};

}  // namespace

int ChartCommand(const Options& options) {
    std::string text;
    if (!LoadProgram(options, text)) return kExitUsage;

    TerminalOutput output(false);
    // A program read from stdin leaves no answers there.
    ChartingHost host(output, DecimalSeparatorOf(options), options.programPath != "-");
    ConsoleSession session(host, options.programPath);
    const vorn::RunOutcome outcome = session.interpreter.RunProgram(text);
    const std::string status = outcome.Status();
    if (!Succeeded(status)) host.ReportFailure(outcome);
    FlushOutput();
    // Also a failed or stopped run has its chart: what it printed until then. The status line
    // stays the last line.
    const bool written = DrawChart(host.Printed().Values(), options.report.chartPath);
    std::fprintf(stderr, "status: %s\n", status.c_str());
    if (!written) return kExitUsage;
    return ExitCodeOf(status, host.SyntaxErrors());
}

}  // namespace vornc
