// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

namespace vornc {
namespace {

// Numbered from 256, past every character code, so that no long option can be mistaken for 'h' or
// for the '?' and ':' that getopt_long returns on errors.
enum OptionCode : int {
    kEval = 256,
    kVar,
    kRecord,
    kRow,
    kTable,
    kOutput,
    kJobs,
    kPart,
    kDecimalSeparator,
    kTrace,
    kTraceLimit,
    kVersion,
    kChart,
    kQuiet,
    kCheck,
    kWarnings,
    kKeepGoing,
    kFailed,
};

// With a null flag pointer getopt_long returns the code in the last column. The row of zeros ends
// the table for getopt_long; a loop over the array meets it too and has to test for the null name.
const option kLongOptions[] = {
    {"eval", required_argument, nullptr, kEval},
    {"var", required_argument, nullptr, kVar},
    {"record", required_argument, nullptr, kRecord},
    {"row", required_argument, nullptr, kRow},
    {"table", required_argument, nullptr, kTable},
    {"output", required_argument, nullptr, kOutput},
    {"jobs", required_argument, nullptr, kJobs},
    {"part", required_argument, nullptr, kPart},
    {"decimal-separator", required_argument, nullptr, kDecimalSeparator},
    {"trace", no_argument, nullptr, kTrace},
    {"trace-limit", required_argument, nullptr, kTraceLimit},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"chart", required_argument, nullptr, kChart},
    {"quiet", no_argument, nullptr, kQuiet},
    {"check", no_argument, nullptr, kCheck},
    {"warnings", no_argument, nullptr, kWarnings},
    {"keep-going", no_argument, nullptr, kKeepGoing},
    {"failed", required_argument, nullptr, kFailed},
    {nullptr, 0, nullptr, 0},
};

// A whole decimal number from Lowest on, within long.
bool ParseCount(const char* text, long lowest, long& count) {
    // strtol would skip leading blanks and take a sign, so the first character is checked before
    // it is called. This also refuses an empty text.
    if (*text < '0' || *text > '9') return false;  // no sign, no blank
    char* end = nullptr;
    // strtol tells of an overflow through errno and does not clear it on success, so an old value
    // would make a good number look bad.
    errno = 0;
    count = std::strtol(text, &end, 10);
    // With lowest 1, "12" passes, "12x" fails because end stops at the x, and "0" fails as too
    // small. count has been written even when the answer is false.
    return errno == 0 && *end == '\0' && count >= lowest;
}

// GNU parallel numbers its jobs in PARALLEL_SEQ; a piece after the first leaves the header line to
// the first. Only a positive whole number counts: anything else names no piece.
long PartFromEnvironment() {
    const char* sequence = std::getenv("PARALLEL_SEQ");
    long part = 1;
    // After a refusal part may hold the refused number, such as 0, so the plain 1 is returned
    // instead of part.
    if (sequence == nullptr || !ParseCount(sequence, 1, part)) return 1;
    return part;
}

// A separator must not be readable as part of a number any other way.
bool UsableSeparator(const char* text) {
    const char c = text[0];
    // Exactly one character is wanted. The test for an empty text comes first, so text[1] is read
    // only when text[0] is not the end.
    if (c == '\0' || text[1] != '\0') return false;
    const auto byte = static_cast<unsigned char>(c);
    // Leaves 33 to 126. The cast matters where char is signed: a byte of 128 or more would be
    // negative there.
    if (byte <= 32 || byte >= 127) return false;
    return !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'e' && c != 'E';
}

// The option as the user wrote it, for messages.
std::string Spelled(int code, int longIndex) {
    // A short option leaves longIndex at -1, so this return must come before the table is indexed.
    if (code == 'h') return "-h";
    return std::string("--") + kLongOptions[longIndex].name;
}

}  // namespace

// Works in two stages: the loop checks each option's own value and notes which were given, then
// the code after it checks how they go together. Order on the command line therefore does not
// matter for the combinations, but a bad value is refused even beside --help.
ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Gives back a copy of parsed with the error set; the options read up to then are still in it,
    // so the caller has to look at the error first.
    auto fail = [&](std::string why) {
        parsed.error = std::move(why);
        return parsed;
    };
    // These note that an option was given, which its stored value need not show: --jobs 0 is
    // turned into a worker count. The combination checks after the loop rely on them.
    bool eval = false, help = false, version = false, rowGiven = false, jobsGiven = false;
    bool check = false, failedGiven = false;
    bool record = false, table = false, outputGiven = false, partGiven = false, traceLimitGiven = false;

    // Silences getopt's own messages, as this function words its own. The ':' that starts the
    // option string below makes a missing value come back as ':' instead of '?'.
    opterr = 0;
    optind = 1;
    for (;;) {
        // Reset in each round, so an index from an earlier long option is never used for a later
        // short one.
        int longIndex = -1;
        const int code = getopt_long(argc, argv, ":h", kLongOptions, &longIndex);
        if (code == -1) break;
        if (code == '?') {
            // A long option is named as written (also one given a value it does not take); a short
            // one by its letter, which may stand inside a group such as -hx.
            const char* written = argv[optind - 1];
            if (written[0] == '-' && written[1] == '-') return fail(std::string("unknown option '") + written + "'");
            return fail(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
        }
        if (code == ':') {
            // optopt holds the code of the option that lacks its value.
            for (const option& known : kLongOptions)
                if (known.name && known.val == optopt) return fail(std::string("--") + known.name + " needs a value");
            return fail("an option needs a value");
        }
        switch (code) {
            case 'h': help = true; break;
            case kVersion: version = true; break;
            case kKeepGoing: o.keepGoing = true; break;
            case kFailed:
                o.failedPath = optarg;
                if (o.failedPath.empty()) return fail("--failed needs a table file");
                failedGiven = true;
                break;
            case kEval:
                if (eval) return fail("--eval is given once");
                eval = true;
                o.expression = optarg;
                break;
            case kVar: {
                const std::string assignment = optarg;
                // The first '=' divides name and value, so "A=B=C" gives the name "A" and the
                // value "B=C".
                const std::size_t equals = assignment.find('=');
                if (equals == std::string::npos) return fail("--var needs NAME=VALUE");
                o.variables.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
                break;
            }
            case kRecord:
            case kTable:
                // Both options store into tablePath, so a second one of either kind would
                // overwrite the first.
                if (record || table) return fail("--record and --table are given once, not both");
                (code == kRecord ? record : table) = true;
                o.tablePath = optarg;
                if (o.tablePath.empty()) return fail(Spelled(code, longIndex) + " needs a table file");
                break;
            case kRow:
                if (!ParseCount(optarg, 1, o.row)) return fail("--row needs a record number from 1");
                rowGiven = true;
                break;
            case kOutput:
                // Given twice, the last name holds, unlike --eval, --record and --table, which are
                // refused the second time.
                o.outputPath = optarg;
                if (o.outputPath.empty()) return fail("--output needs a file name");
                outputGiven = true;
                break;
            case kJobs: {
                long jobs = 0;
                // The upper bound is checked while the number is still a long, so the cast to
                // unsigned below cannot cut it.
                if (!ParseCount(optarg, 0, jobs) || jobs > 4096)
                    return fail("--jobs needs a number of workers from 0 (one per core) to 4096");
                o.jobs = static_cast<unsigned>(jobs);
                // hardware_concurrency may give 0 when the number of cores is unknown; at least
                // one worker is kept.
                if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
                jobsGiven = true;
                break;
            }
            case kPart:
                if (!ParseCount(optarg, 1, o.part)) return fail("--part needs a part number from 1");
                partGiven = true;
                break;
            case kDecimalSeparator:
                if (!UsableSeparator(optarg))
                    return fail("--decimal-separator needs one printable character that is not a digit, a sign, "
                                "'E' or a blank");
                o.decimalSeparator = optarg[0];
                break;
            case kTrace: o.trace.on = true; break;
            case kCheck: check = true; break;
            case kWarnings: o.warnings = true; break;
            case kTraceLimit:
                if (!ParseCount(optarg, 1, o.trace.limit)) return fail("--trace-limit needs a number of lines from 1");
                traceLimitGiven = true;
                break;
            case kChart:
            case kQuiet:
                // Both options exist in the long form alone, so longIndex is a valid index here.
                // optarg is null for --quiet, which takes no value. A text that is not empty is
                // the reason for a refusal.
                if (auto why = TakeReportOption(kLongOptions[longIndex].name, optarg, o.report); !why.empty())
                    return fail(why);
                break;
            default: return fail("unknown option");
        }
    }

    // What is left from optind on counts as operands. A lone "-" is among them, since getopt does
    // not take it as an option.
    std::vector<std::string> operands(argv + optind, argv + argc);
    // Help, then version, return before the combination checks, so "--help --row 2" still shows
    // the help although --row lacks its --record.
    if (help) {
        o.command = Command::Help;
        return parsed;
    }
    if (version) {
        o.command = Command::Version;
        return parsed;
    }
    if (check) {
        if (eval || record || table || o.trace.on || !o.report.chartPath.empty() || o.warnings || rowGiven ||
            outputGiven || jobsGiven || partGiven || o.keepGoing || failedGiven || !o.variables.empty())
            return fail("--check goes with program files alone");
        if (operands.empty()) return fail("--check needs a program file");
        o.checkPaths = operands;
        o.command = Command::Check;
        return parsed;
    }
    if (eval) {
        if (o.warnings) return fail("--warnings goes with a program run");
        if (record || table) return fail("--eval goes without --record and --table");
        if (!operands.empty()) return fail("--eval runs no program file ('" + operands[0] + "')");
        o.command = Command::Eval;
    } else {
        if (!o.variables.empty()) return fail("--var goes with --eval");
        // With no arguments at all the message is "nothing to do"; with options but no operand it
        // names the missing program file.
        if (operands.empty()) return fail(argc <= 1 ? "nothing to do" : "no program file given");
        if (operands.size() > 1) return fail("only one program file is run");
        o.programPath = operands[0];
        // The loop has refused --record and --table together, so at most one of the two is set
        // here.
        o.command = record ? Command::Record : table ? Command::Table : Command::Program;
        if (!o.report.chartPath.empty()) {
            if (record || table) return fail("--chart goes with a program run, not with --record or --table");
            o.command = Command::Chart;
        }
    }
    // The chart check above lies in the branch for program runs, which --eval does not enter, so
    // it needs this one.
    if (eval && !o.report.chartPath.empty()) return fail("--chart goes with a program run, not with --eval");
    // From here on the checks hold for --eval as well as for program runs: "--eval 1 --row 2" is
    // refused at this point.
    if (rowGiven && !record) return fail("--row goes with --record");
    if (traceLimitGiven && !o.trace.on) return fail("--trace-limit goes with --trace");
    if (o.trace.on && (table || eval || !o.report.chartPath.empty()))
        return fail("--trace goes without --table, --eval and --chart");
    if (outputGiven && !table) return fail("--output goes with --table");
    if (jobsGiven && !table) return fail("--jobs goes with --table");
    if (o.keepGoing && !table) return fail("--keep-going goes with --table");
    // Together with the check before it this ties --failed to --table too, through --keep-going.
    if (failedGiven && !o.keepGoing) return fail("--failed goes with --keep-going");
    if (failedGiven && o.failedPath == "-") return fail("--failed needs a file, not standard output");
    if (partGiven && !(table && o.outputPath == "-")) return fail("--part goes with --table and --output -");
    // Standard input can be read to its end once, so it cannot give both texts. Either one alone
    // may be "-".
    if ((record || table) && o.tablePath == "-" && o.programPath == "-")
        return fail("standard input holds either the program or the table, not both");
    // A filter from stdin to stdout may be one piece of a table that GNU parallel cut; --part wins.
    if (table && !partGiven && o.tablePath == "-" && (o.outputPath.empty() || o.outputPath == "-"))
        o.part = PartFromEnvironment();
    return parsed;
}

}  // namespace vornc
