// vornc: runs Vorn expressions and programs from the console.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"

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
    "  vornc --trace [--trace-limit N] [--record DATA.csv [--row N]] PROGRAM.kcp\n"
    "      Runs the program as above and traces it on stderr: 'LINE: TEXT' before every executed\n"
    "      line (LINE counts from 1), 'NAME = VALUE' after each line that stores a value (an\n"
    "      assignment, INC, DEC, INPUT, GET), the value as PRINT formats it. After N traced lines\n"
    "      (default 10000) one line says so and the run goes on untraced.\n"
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
    bool recordForm = false, tableForm = false, rowGiven = false, traceLimitGiven = false;
    long row = 1;
    vornc::TraceRequest trace;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--record" || arg == "--table") {
            if (recordForm || tableForm) return UsageError("--record and --table are given once, not both");
            const std::string* value = next();
            if (!value) return UsageError(arg + " needs a table file");
            tablePath = *value;
            (arg == "--record" ? recordForm : tableForm) = true;
        } else if (arg == "--row") {
            const std::string* value = next();
            if (!value || !ParseRow(value->c_str(), row)) return UsageError("--row needs a record number from 1");
            rowGiven = true;
        } else if (arg == "--output") {
            const std::string* value = next();
            if (!value) return UsageError("--output needs a file name");
            outputPath = *value;
        } else if (arg == "--trace") {
            trace.on = true;
        } else if (arg == "--trace-limit") {
            const std::string* value = next();
            if (!value || !ParseRow(value->c_str(), trace.limit))
                return UsageError("--trace-limit needs a number of lines from 1");
            traceLimitGiven = true;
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
    if (traceLimitGiven && !trace.on) return UsageError("--trace-limit goes with --trace");
    if (trace.on && tableForm) return UsageError("--trace goes without --table");

    if (recordForm) return vornc::RecordCommand(tablePath, row, programPath, trace);
    if (tableForm) return vornc::TableCommand(tablePath, outputPath, programPath);
    return vornc::ProgramCommand(programPath, trace);
}
