// SPDX-License-Identifier: GPL-3.0-or-later
// vornc --record and --table: programs run over the records of a table file, with the record page
// filled and written back as Record > Edit and OK do in the window.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "CheckedOutput.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "ProgramTracer.h"
#include "Diagnostics.h"
#include "FailedRecords.h"
#include "ParallelBatch.h"
#include "TableProgress.h"
#include "documents/AtomicFile.h"
#include "documents/RecordPage.h"
#include "documents/RecordTable.h"
#include "documents/TableFile.h"
#include "documents/TableRecordStream.h"

namespace vornc {
namespace {

// A streamed table is held this many records per worker at a time.
constexpr int kChunkRecords = 4096;

// The table as large as the file makes it, grown from the smallest table; gives the file's line
// count. "-" reads stdin to its end.
bool LoadTable(const std::string& path, vorn::RecordTable& table, int& lines) {
    try {
        if (path == "-") {
            lines = vorn::ReadTableText(table, ReadStandardInput());
        } else {
            lines = vorn::ReadTableFile(table, path);
        }
        return true;
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
        return false;
    }
}

// The table's bytes on stdout; a failed write is reported when the process ends.
class StdoutSink {
public:
    void Write(std::string_view bytes) { WriteOutput(bytes); }
    bool Finish() { return FlushOutput(); }
};

// Under --keep-going: the closing line, and exit 1 when a record failed (or 2 when the failed
// records' table could not be written).
int KeptGoing(const Options& options, FailedRecords& failed, long records, int exitCode) {
    if (!options.keepGoing || (exitCode != kExitReady && exitCode != kExitSyntaxErrors)) return exitCode;
    if (!failed.Finish(records)) return kExitUsage;
    return failed.Count() > 0 ? kExitFailed : exitCode;
}

// Whether the output is a file that its temporary file replaces at the end (or a new one): the
// batch can then write into it as it goes. A pipe or a device named as the output is written
// into, and gets the table only once every run ended well.
bool OutputReplacedAtTheEnd(const std::string& path) {
    if (path.empty() || path == "-") return false;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// The records of a table file, read once through for the progress bar's total: -1 for stdin, or
// anything that is not a regular file (which cannot be read twice), or one that cannot be read.
long RecordsOfFile(const std::string& path) {
    if (path == "-") return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    long records = -1;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        try {
            vorn::TableRecordStream lines(fd, path, vorn::TableExtent::Whole);
            std::string_view line;
            for (records = 0; lines.Next(line);) ++records;
            records = std::max(records - 1, 0L);  // the header line
        } catch (const vorn::Exception&) {
            records = -1;
        }
    }
    ::close(fd);
    return records;
}

// The table's bytes to read: stdin for "-", else the file, opened here (reported when it cannot be)
// and closed at the end.
class TableInput {
public:
    explicit TableInput(const std::string& path) : name_(PlaceName(path)) {
        if (path != "-") {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0) {
                const vorn::EFileError error(vorn::EFileError::Action::Open, path, errno);
                std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
            }
        }
    }
    ~TableInput() {
        if (fd_ > STDIN_FILENO) ::close(fd_);
    }
    TableInput(const TableInput&) = delete;
    TableInput& operator=(const TableInput&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }

private:
    int fd_ = STDIN_FILENO;
    std::string name_;
};

// A failing or stopped run ends the writing of an output file, which then keeps its old content.
struct BatchEnded {};

// Runs a batch into stdout, or into the output file, which is replaced only when every run ended
// well; gives the exit code. RunInto(sink, toFile) runs the batch and gives how it ended.
template <typename RunInto, typename SyntaxErrorCount>
int RunIntoOutput(const Options& options, bool toStdout, TableProgress& progress, RunInto runInto,
                  SyntaxErrorCount syntaxErrors) {
    BlockEnd end = BlockEnd::Completed;
    try {
        if (toStdout) {
            StdoutSink sink;
            end = runInto([&](std::string_view bytes) { sink.Write(bytes); }, false);
            if (!sink.Finish()) return kExitUsage;
        } else {
            vorn::SaveOutputFile(options.outputPath, [&](const std::function<void(std::string_view)>& sink) {
                end = runInto(sink, true);
                if (end != BlockEnd::Completed) throw BatchEnded{};
            });
        }
    } catch (const BatchEnded&) {
    } catch (const vorn::Exception& error) {
        progress.Wipe();
        FlushOutput();
        std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
        return kExitUsage;
    }
    progress.Wipe();
    FlushOutput();
    if (end != BlockEnd::Completed) return kExitFailed;
    return syntaxErrors() > 0 ? kExitSyntaxErrors : kExitReady;
}

}  // namespace

int RecordCommand(const Options& options) {
    std::string program;
    vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    int lines = 0;
    if (!LoadProgram(options, program) || !LoadTable(options.tablePath, table, lines)) return kExitUsage;
    if (options.row > table.RecordCount()) {
        std::fprintf(stderr, "vornc: %s has %d record(s); there is no record %ld\n",
                     PrintableText(PlaceName(options.tablePath)).c_str(), table.RecordCount(), options.row);
        return kExitUsage;
    }

    TerminalOutput output(false);
    ConsoleHost host(output, DecimalSeparatorOf(options), options.tablePath != "-" && options.programPath != "-");
    ConsoleSession session(host, options.programPath);
    std::optional<ProgramTracer> tracer;
    if (options.trace.on) tracer.emplace(session.interpreter, session.calc, options.trace.limit);
    table.SetCurrentCell(0, static_cast<int>(options.row));
    host.Page().Edit(table);
    const vorn::RunOutcome outcome = session.interpreter.RunProgram(program);
    const std::string status = outcome.Status();
    if (!Succeeded(status)) host.ReportFailure(outcome);
    FlushOutput();
    for (const vorn::RecordField& field : host.Page().Fields())
        std::fprintf(stderr, "%s=%s\n", field.Name.c_str(), field.Value.c_str());
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return ExitCodeOf(status, host.SyntaxErrors());
}

// The whole table in one round, or streamed a bounded round at a time (into an output file too).
int RunInParallel(const Options& options, const std::string& program) {
    // An output file is streamed into as well: its temporary file replaces it only at the end.
    const bool streamed =
        options.tablePath == "-" || options.outputPath == "-" || OutputReplacedAtTheEnd(options.outputPath);
    const TableInput input(options.tablePath);
    if (!input.Opened()) return kExitUsage;

    const bool toStdout = options.outputPath.empty() || options.outputPath == "-";
    FailedRecords failed(options.failedPath, options.part <= 1);
    if (!failed.Opened()) return kExitUsage;
    ParallelBatch batch(options, program, toStdout);
    if (options.keepGoing) batch.KeepGoing(failed);
    // Its records are counted as the rounds are read: the bar shows the records done and the rate.
    // For one worker a table file's records are counted first, for the bar's time left.
    const bool shown = ProgressWanted(options.report.quiet);
    TableProgress progress(shown && options.jobs <= 1 ? RecordsOfFile(options.tablePath) : -1, shown);
    batch.ShowProgress(progress);
    const long roundRecords = streamed ? static_cast<long>(kChunkRecords) * options.jobs : 0;
    // An output file keeps its old content unless every round ended well.
    const int code = RunIntoOutput(
        options, toStdout, progress,
        [&](const vorn::ByteSink& sink, bool toFile) {
            return batch.Run(input.Fd(), input.Name(), roundRecords, streamed && !toFile, sink);
        },
        [&] { return batch.SyntaxErrors(); });
    return KeptGoing(options, failed, batch.Finished(), code);
}

int TableCommand(const Options& options) {
    std::string program;
    if (!LoadProgram(options, program)) return kExitUsage;
    try {
        // One worker runs the workers' path, alone.
        return RunInParallel(options, program);
    } catch (const std::bad_alloc&) {
        FlushOutput();
        std::fputs("vornc: out of memory\n", stderr);
        return kExitUsage;
    }
}

}  // namespace vornc
