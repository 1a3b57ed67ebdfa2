// vornc: runs Vorn expressions and programs from the console.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChartCommand.h"
#include "Commands.h"
#include "ReportOptions.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  vornc --eval EXPR [--var NAME=VALUE]...\n"
    "      Evaluates one expression and prints its value (15 significant digits).\n"
    "      Variables are set first; VALUE is read with '.' as the decimal separator.\n"
    "      On an error prints 'CLASS: MESSAGE' and exits 1.\n"
    "  vornc PROGRAM.kcp\n"
    "      Runs a program once. PRINT writes a line to stdout, INPUT reads a line from stdin\n"
    "      (end of input answers \"1\", as Cancel does). The outcome is the last line on\n"
    "      stderr, 'status: TEXT'. Ctrl+C stops the run at the next 1000 executed lines.\n"
    "  vornc --record DATA.csv [--row N] PROGRAM.kcp\n"
    "      Reads the table, edits record N (default 1) on the record page, runs the program\n"
    "      and prints the record page as name=value lines on stderr before the status line.\n"
    "  vornc --table DATA.csv [--output OUT.csv] PROGRAM.kcp\n"
    "      Runs the program once for every record of the table, each record edited on the\n"
    "      record page before its run and written back after it; writes the resulting table\n"
    "      to OUT.csv, or to stdout (PRINT lines then go to stderr, so stdout holds only the\n"
    "      table). The first failing run stops the batch ('row N: status: TEXT' on stderr,\n"
    "      exit 1) and nothing is written; so does Ctrl+C ('row N: stopped').\n"
    "      Over a terminal a progress bar on stderr shows the records done, the rate and the\n"
    "      time left; it is wiped at the end.\n"
    "  vornc --chart OUT.png|OUT.svg PROGRAM.kcp\n"
    "      Runs the program as above, then writes the chart of the values it printed against\n"
    "      their index as a PNG or SVG picture (no display needed). A file that cannot be\n"
    "      written exits 2.\n"
    "  --quiet\n"
    "      No progress bar.\n"
    "  vornc --help\n"
    "Exit codes: 0 the run ended \"ready\" or \"Ready\", 1 a statement or the evaluation failed,\n"
    "2 a usage or file error.\n";

int UsageError(const std::string& why) {
    std::fprintf(stderr, "vornc: %s\n%s", why.c_str(), kUsage);
    return 2;
}

bool ParseRow(const char* text, long& row) {
    char* end = nullptr;
    errno = 0;
    row = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && row >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("nothing to do");
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    if (args[0] == "--eval") {
        if (args.size() < 2) return UsageError("--eval needs an expression");
        std::vector<std::pair<std::string, std::string>> variables;
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] != "--var" || i + 1 >= args.size()) return UsageError("unexpected '" + args[i] + "'");
            const std::string& assignment = args[++i];
            size_t equals = assignment.find('=');
            if (equals == std::string::npos) return UsageError("--var needs NAME=VALUE");
            variables.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
        }
        return vornc::EvalCommand(args[1], variables);
    }

    std::string tablePath, outputPath, programPath;
    bool recordForm = false, tableForm = false, rowGiven = false;
    long row = 1;
    vornc::ReportOptions report;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--record" || arg == "--table") {
            if (recordForm || tableForm) return UsageError("--record and --table are given once, not both");
            const std::string* value = next();
            if (!value) return UsageError(arg + " needs a table file");
            tablePath = *value;
            (arg == "--record" ? recordForm : tableForm) = true;
        } else if (bool takesValue = false; arg.rfind("--", 0) == 0 && vornc::IsReportOption(arg.substr(2), takesValue)) {
            const std::string* value = takesValue ? next() : nullptr;
            if (takesValue && !value) return UsageError(arg + " needs a value");
            const std::string error = vornc::TakeReportOption(arg.substr(2), value ? value->c_str() : nullptr, report);
            if (!error.empty()) return UsageError(error);
        } else if (arg == "--row") {
            const std::string* value = next();
            if (!value || !ParseRow(value->c_str(), row)) return UsageError("--row needs a record number from 1");
            rowGiven = true;
        } else if (arg == "--output") {
            const std::string* value = next();
            if (!value) return UsageError("--output needs a file name");
            outputPath = *value;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            return UsageError("unknown option '" + arg + "'");
        } else {
            if (!programPath.empty()) return UsageError("only one program file is run");
            programPath = arg;
        }
    }
    if (programPath.empty()) return UsageError("no program file given");
    if (rowGiven && !recordForm) return UsageError("--row goes with --record");
    if (!outputPath.empty() && !tableForm) return UsageError("--output goes with --table");

    if (!report.chartPath.empty() && (recordForm || tableForm))
        return UsageError("--chart goes with a program run, not with --record or --table");

    if (recordForm) return vornc::RecordCommand(tablePath, row, programPath);
    if (tableForm) return vornc::TableCommand(tablePath, outputPath, programPath, report.quiet);
    if (!report.chartPath.empty()) return vornc::ChartCommand(programPath, report.chartPath);
    return vornc::ProgramCommand(programPath);
}
