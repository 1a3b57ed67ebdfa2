// SPDX-License-Identifier: GPL-3.0-or-later
// vornc: runs Vorn expressions and programs from the console.
#include <cstdio>
#include <string>

#include "ChartCommand.h"
#include "CheckedOutput.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "Diagnostics.h"
#include "GuardedRun.h"
#include "Interrupts.h"
#include "Options.h"
#include "VornVersion.h"

namespace {

// Turns the command line into one command run and its result into the process's exit code. main
// prepares the process, then calls RunCommandLine under RunGuarded; that parses the arguments,
// reports a usage error or hands the options to the function of the chosen command. The code that
// comes back passes through the interrupt check and then the output check before the process ends
// with it. The help text is plain wording: no line here ties its defaults, limits and exit codes
// to the values the program uses, so a change to one of those needs a change here too.
const char kUsage[] =
    "Usage:\n"
    "  vornc --eval EXPR [--var NAME=VALUE]...\n"
    "      Evaluates one expression and prints its value on stdout as PRINT would (15 significant\n"
    "      digits). Variables are set first; VALUE is read with '.' (or the decimal separator in\n"
    "      use) as the decimal separator. An error prints 'CLASS: MESSAGE' on stderr, exit 1.\n"
    "  vornc PROGRAM.kcp\n"
    "      Runs a program once. PRINT writes a line to stdout, INPUT reads a line from stdin\n"
    "      (at the end of the input INPUT ends the run with the status \"end of input\"). The\n"
    "      outcome is the last line on stderr, 'status: TEXT'; a failing statement is named\n"
    "      before it as 'FILE:LINE: MESSAGE', a syntax error as 'FILE:LINE: Syntax Error: ...'\n"
    "      when it happens (the run goes on). Ctrl+C stops the run at the next 1000 executed lines.\n"
    "  vornc --record DATA.csv [--row N] PROGRAM.kcp\n"
    "      Reads the table, edits record N (default 1) on the record page, runs the program\n"
    "      and prints the record page as name=value lines on stderr before the status line.\n"
    "  vornc --table DATA.csv [--output OUT.csv] [--jobs N] [--keep-going [--failed BAD.csv]] PROGRAM.kcp\n"
    "      Runs the program once for every record of the table, each record edited on the\n"
    "      record page before its run and written back after it; writes the resulting table\n"
    "      to OUT.csv, or to stdout (PRINT lines then go to stderr, so stdout holds only the\n"
    "      table). The first failing run stops the batch ('FILE:LINE: row N: MESSAGE' and\n"
    "      'row N: status: TEXT' on stderr, exit 1) and no output file is written; so does\n"
    "      Ctrl+C ('row N: stopped'). Variables carry over from one record's run to the next.\n"
    "      Over a terminal a progress bar on stderr shows the records done, the rate and the\n"
    "      time left; it is wiped at the end.\n"
    "  vornc --trace [--trace-limit N] [--record DATA.csv [--row N]] PROGRAM.kcp\n"
    "      Runs the program as above and traces it on stderr: 'LINE: TEXT' before every executed\n"
    "      line (LINE counts from 1), 'NAME = VALUE' after each line that stores a value (an\n"
    "      assignment, INC, DEC, INPUT, GET), the value as PRINT formats it. After N traced lines\n"
    "      (default 10000) one line says so and the run goes on untraced.\n"
    "  vornc --chart OUT.png|OUT.svg PROGRAM.kcp\n"
    "      Runs the program as above, then writes the chart of the values it printed against\n"
    "      their index as a PNG or SVG picture (no display needed). A file that cannot be\n"
    "      written exits 2.\n"
    "  vornc --check PROGRAM.kcp...\n"
    "      Runs nothing: prints on stdout, for every line the line-kind rules run otherwise than\n"
    "      it reads, 'FILE:LINE:COL: warning: TEXT [KIND]' (a statement word in capitals, NAME = EXPR,\n"
    "      a keyword inside a name, a comment that runs or a statement that is a comment, a label\n"
    "      that is missing, twice or never matched, a variable no line sets, lines never reached).\n"
    "      Exit 0 when there is none, 1 when there is one, 2 for a file that cannot be read.\n"
    "\n"
    "Options:\n"
    "  --warnings\n"
    "      Before a run, its program's warnings as --check gives them, on stderr.\n"
    "  --table -, --record -, PROGRAM -\n"
    "      Read the table or the program from stdin (one of them only).\n"
    "  --output -\n"
    "      Write the table to stdout record by record as the runs go (also with '--table -'):\n"
    "      the header line first, memory bounded for a table of any length. When a run fails,\n"
    "      the records before it have been written.\n"
    "  --jobs N\n"
    "      Run --table over N workers (0: one per core), each with its own calculator on\n"
    "      contiguous blocks of the records; table, printed lines (in record order) and status\n"
    "      are those of one worker. Only for programs whose records do not depend on each other:\n"
    "      variables do not carry over between blocks (each block starts with fresh variables,\n"
    "      whichever worker takes it), and INPUT finds no input. Default 1.\n"
    "  --keep-going\n"
    "      With --table: a record whose run fails is reported as above and written as it was\n"
    "      read (not as the run left it), and the batch goes on with the next record, with any\n"
    "      --jobs and streamed. At the end one line on stderr, 'N of M records failed'; exit 1\n"
    "      when a record failed. Ctrl+C still stops the batch.\n"
    "  --failed BAD.csv\n"
    "      With --keep-going: writes the records whose runs failed, as they were read and in\n"
    "      record order, to a table of their own, the header line first, to fix and run again.\n"
    "  --part N\n"
    "      With --output -: the table is piece N of a larger one, and only piece 1 writes the\n"
    "      header line (rows in messages count within the piece). Without --part, a run from\n"
    "      '--table -' to stdout takes N from PARALLEL_SEQ, the job number GNU parallel sets\n"
    "      (a positive whole number; anything else is ignored), so its pieces join into the\n"
    "      table one process gives:\n"
    "      parallel --pipe --header 1 -N 10000 --keep-order \\\n"
    "          vornc --table - --output - prog.kcp <data.csv >out.csv\n"
    "      Give --part 1 for a whole table run inside another tool's job.\n"
    "  --quiet\n"
    "      No progress bar.\n"
    "  --decimal-separator C\n"
    "      The decimal separator for every number read or written (PRINT, GET, SET, INPUT,\n"
    "      --eval). By default the locale decides (LC_ALL, LC_NUMERIC, LANG; '.' for C).\n"
    "  -h, --help       This text.\n"
    "  --version        Prints 'vornc VERSION'.\n"
    "  --               Ends the options: what follows is the program file.\n"
    "Options may come in any order, as '--opt value' or '--opt=value'.\n"
    "\n"
    "Exit codes:\n"
    "  0  the run ended \"ready\" (or \"Ready\": a program without lines)\n"
    "  1  a statement or the evaluation failed, or INPUT found the end of its input\n"
    "  2  a usage error, a file that cannot be read or written, no memory, or output that was\n"
    "     lost ('vornc: write error: TEXT')\n"
    "  3  the run ended \"ready\", but an expression had a syntax error on the way\n"
    "  130, 143  a run stopped by Ctrl+C (SIGINT) or SIGTERM\n";

// Gives back the exit code of the chosen command, still without regard to signals or lost output,
// which main adds afterwards. Help and version answer here directly; the other commands get the
// same options object and their return value is passed on as it is. Every path returns a code, so
// a new command needs only its case and a function that returns an int.
int RunCommandLine(int argc, char** argv) {
    const vornc::ParsedOptions parsed = vornc::ParseOptions(argc, argv);
    // An error text that is not empty is the sign that parsing failed, so this test comes before
    // any use of the options. The message goes to stderr, which keeps it out of a table or value
    // that a caller collects from stdout.
    if (!parsed.error.empty()) {
        // The text is passed as an argument for %s and not as the format, so a percent sign in it
        // is printed as it stands. The string PrintableText returns lives until the end of this
        // whole call, which is long enough for the pointer from c_str().
        std::fprintf(stderr, "vornc: %s\nTry 'vornc --help'.\n", vornc::PrintableText(parsed.error).c_str());
        return vornc::kExitUsage;
    }
    // A reference into parsed, not a copy: parsed has to stay alive until the command has
    // returned, as it does here by being a local of the same function.
    const vornc::Options& options = parsed.options;
    // Without a default label, a compiler that warns about enumerators missing from a switch can
    // point here when a command is added. If such a value did get through, it would run as a plain
    // program.
    switch (options.command) {
        // The 0 is not yet the final word: main still passes it through the same two checks as the
        // code of a run.
        case vornc::Command::Help: vornc::WriteOutput(kUsage); return 0;
        // The three pieces are joined when compiling, which works only while VORN_VERSION is a
        // macro for a string literal; a variable or a number in its place would not compile.
        case vornc::Command::Version: vornc::WriteOutput("vornc " VORN_VERSION "\n"); return 0;
        case vornc::Command::Eval: return vornc::EvalCommand(options);
        case vornc::Command::Record: return vornc::RecordCommand(options);
        case vornc::Command::Table: return vornc::TableCommand(options);
        case vornc::Command::Chart: return vornc::ChartCommand(options);
        case vornc::Command::Check: return vornc::CheckCommand(options);
        // Leaves the switch for the return below it, which also gives the function a value on the
        // path where no case matches.
        case vornc::Command::Program: break;
    }
    return vornc::ProgramCommand(options);
}

}  // namespace

// Keeps the parsing and the command inside the guarded call, while preparation comes before it and
// the closing checks after it. The lambda takes argc and argv by reference; both last as long as
// main does.
int main(int argc, char** argv) {
    // Comes first, so that whatever it sets up for the process is in place before arguments are
    // read or a line is written.
    vornc::PrepareProcess();
    // A run stopped by a signal ends with that signal's code, whatever its status was.
    const int code = vornc::RunGuarded([&] { return RunCommandLine(argc, argv); });
    // The inner call is done first, so FinishOutput receives the code with the signal already
    // taken into account: a run that returned 1 after Ctrl+C reaches it as 130, the code the help
    // text gives for SIGINT. It stands last because output written by the command, help and
    // version included, has to be complete before it is finished.
    return vornc::FinishOutput(vornc::ExitCodeAfterInterrupt(code));
}
