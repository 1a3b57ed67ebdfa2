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
#include "BatchWorker.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "ProgramTracer.h"
#include "Diagnostics.h"
#include "FailedRecords.h"
#include "ParallelBatch.h"
#include "ProgressOutput.h"
#include "TableBlockWriter.h"
#include "SharedInput.h"
#include "TableChunks.h"
#include "TableProgress.h"
#include "documents/AtomicFile.h"
#include "documents/RecordPage.h"
#include "documents/RecordTable.h"
#include "documents/TableFile.h"
#include "documents/TableFormKeeper.h"
#include "documents/TableRecordStream.h"

namespace vornc {
namespace {

// A streamed table is held this many records per worker at a time.
constexpr int kChunkRecords = 4096;

// A file's bytes, read to its end.
std::string ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw vorn::EFileError(vorn::EFileError::Action::Open, path, errno);
    std::string bytes;
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(std::max<std::size_t>(bytes.size() * 2, 1 << 16));
        const ssize_t count = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (count == 0) break;
        if (count > 0) {
            got += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            const int error = errno;
            ::close(fd);
            throw vorn::EFileError(vorn::EFileError::Action::Read, path, error);
        }
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

// The table as large as the file makes it, grown from the smallest table; gives the file's line
// count. "-" reads stdin to its end. Bytes, when given, keeps the file's bytes.
bool LoadTable(const std::string& path, vorn::RecordTable& table, int& lines, std::string* bytes = nullptr) {
    try {
        if (path == "-") {
            std::string text = ReadStandardInput();
            lines = vorn::ReadTableText(table, text);
            if (bytes) *bytes = std::move(text);
        } else if (bytes) {
            *bytes = ReadWholeFile(path);
            lines = vorn::ReadTableText(table, *bytes);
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

// The table in the form of the file whose bytes it was read from.
void WriteInFileForm(const vorn::RecordTable& table, std::string_view fileBytes, const vorn::ByteSink& sink) {
    vorn::TableFormKeeper keeper(vorn::WholeTextSource(fileBytes), vorn::TableExtent::Whole, true, sink);
    vorn::WriteTable(table, keeper.Sink());
    keeper.Finish();
}

bool WriteToStdout(const vorn::RecordTable& table, std::string_view fileBytes) {
    StdoutSink sink;
    WriteInFileForm(table, fileBytes, [&](std::string_view bytes) { sink.Write(bytes); });
    return sink.Finish();
}

// The one worker of a batch run as today: on the table in place, its lines out at once, the
// progress bar drawn after each record and wiped before each line.
class Batch {
public:
    Batch(const Options& options, const std::string& program, bool printsToStderr, TableProgress& progress)
        : terminal_(printsToStderr),
          output_(terminal_, progress, printsToStderr),
          worker_(program, options.programPath, DecimalSeparatorOf(options),
                  options.tablePath != "-" && options.programPath != "-", output_) {
        InstallInterruptStop();
        worker_.ShowProgress(progress);
        if (options.keepGoing) worker_.KeepGoing();
    }

    // Records 1 to Records of the table, shown as rows RowBase + 1 on. Under --keep-going the
    // records whose runs failed go to Failed, each as it was read.
    BlockEnd Run(vorn::RecordTable& table, int records, long rowBase, FailedRecords& failed) {
        table_ = &table;
        records_ = records;
        std::string rows;
        long count = 0;
        const auto cells = [&table](int row) {
            return [&table, row](int col) -> std::string_view { return table.Cell(col, row); };
        };
        const int headerWidth = FailedRecords::Width(table.ColCount(), cells(0));
        end_ = worker_.Run(table, records, rowBase, done_, [&](int row) {
            FailedRecords::AppendRow(rows, table.ColCount(), cells(row), headerWidth);
            ++count;
        });
        if (worker_.KeepsGoing()) {
            std::string header;
            FailedRecords::AppendRow(header, table.ColCount(), cells(0));
            failed.Header(header);
            failed.Add(rows, count);
        }
        ran_ += end_ == BlockEnd::Completed ? records : done_;
        return end_;
    }
    long Ran() const { return ran_; }

    // The records of the last Run that were finished before the first that failed or was stopped.
    void WriteFinished(TableBlockWriter& writer) {
        const bool completed = end_ == BlockEnd::Completed;
        if (completed || done_ > 0) writer.Write(*table_, completed ? records_ : done_);
        writer.WriteHeader(*table_);
    }

    int SyntaxErrors() const { return worker_.SyntaxErrors(); }

private:
    TerminalOutput terminal_;
    ProgressOutput output_;
    BatchWorker worker_;
    vorn::RecordTable* table_ = nullptr;
    int records_ = 0;
    int done_ = 0;
    long ran_ = 0;
    BlockEnd end_ = BlockEnd::Completed;
};

// Under --keep-going: the closing line, and exit 1 when a record failed (or 2 when the failed
// records' table could not be written).
int KeptGoing(const Options& options, FailedRecords& failed, long records, int exitCode) {
    if (!options.keepGoing || (exitCode != kExitReady && exitCode != kExitSyntaxErrors)) return exitCode;
    if (!failed.Finish(records)) return kExitUsage;
    return failed.Count() > 0 ? kExitFailed : exitCode;
}

// A run over a whole table held in memory, to stdout or into a pipe or device: the table is
// written only when every record's run ended well.
int RunWholeTable(const Options& options, const std::string& program) {
    vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    int lines = 0;
    std::string fileBytes;
    if (!LoadTable(options.tablePath, table, lines, &fileBytes)) return kExitUsage;
    const bool toStdout = options.outputPath.empty();
    // The file's own records: a file of a header alone (or nothing) has none, although the table
    // keeps one empty record row.
    const int records = lines > 1 ? lines - 1 : 0;
    TableProgress progress(records, ProgressWanted(options.report.quiet));
    FailedRecords failed(options.failedPath, true);
    if (!failed.Opened()) return kExitUsage;
    Batch batch(options, program, toStdout, progress);
    const BlockEnd end = batch.Run(table, records, 0, failed);
    progress.Wipe();
    FlushOutput();
    if (end != BlockEnd::Completed) return kExitFailed;
    const int done = batch.SyntaxErrors() > 0 ? kExitSyntaxErrors : kExitReady;

    if (toStdout) return KeptGoing(options, failed, records, WriteToStdout(table, fileBytes) ? done : kExitUsage);
    try {
        // A pipe or a device named as the output is written into, never replaced by a file.
        vorn::SaveOutputFile(options.outputPath,
                             [&](const vorn::ByteSink& sink) { WriteInFileForm(table, fileBytes, sink); });
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", PrintableText(error.what()).c_str());
        return kExitUsage;
    }
    return KeptGoing(options, failed, records, done);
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

// A run over a table read and written a chunk at a time: on stdout, the records finished before a
// failing one are there, header first; an output file is replaced only when every run ended well.
int StreamTable(const Options& options, const std::string& program) {
    const TableInput input(options.tablePath);
    if (!input.Opened()) return kExitUsage;

    const bool toStdout = options.outputPath.empty() || options.outputPath == "-";
    // The number of records of a stream is not known before it has been read; a file's are counted
    // first for the bar's time left.
    const bool shown = ProgressWanted(options.report.quiet);
    TableProgress progress(shown ? RecordsOfFile(options.tablePath) : -1, shown);
    FailedRecords failed(options.failedPath, options.part <= 1);
    if (!failed.Opened()) return kExitUsage;
    Batch batch(options, program, toStdout, progress);
    const vorn::TableExtent extent = options.part > 1 ? vorn::TableExtent::Piece : vorn::TableExtent::Whole;
    SharedInput shared(input.Fd(), input.Name());
    TableChunks chunks(shared.Reader(0), extent);
    const int limit = kChunkRecords;
    auto runAll = [&](const vorn::ByteSink& sink) {
        vorn::TableFormKeeper keeper(shared.Reader(1), extent, options.part <= 1, sink);
        TableBlockWriter writer(keeper.Sink());
        if (options.part > 1) writer.MarkHeaderWritten();
        vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
        int records = 0;
        long rowBase = 0;
        BlockEnd end = BlockEnd::Completed;
        while (end == BlockEnd::Completed && chunks.Next(table, limit, records)) {
            end = batch.Run(table, records, rowBase, failed);
            batch.WriteFinished(writer);
            rowBase += records;
        }
        keeper.Finish();
        return end;
    };

    const int code = RunIntoOutput(
        options, toStdout, progress, [&](const vorn::ByteSink& sink, bool) { return runAll(sink); },
        [&] { return batch.SyntaxErrors(); });
    return KeptGoing(options, failed, batch.Ran(), code);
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

// --jobs above 1: the whole table in one round, or streamed a bounded round at a time.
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
    TableProgress progress(-1, ProgressWanted(options.report.quiet));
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
        if (options.jobs > 1) return RunInParallel(options, program);
        // An output file is streamed into too, in memory bounded for a table of any length.
        if (options.tablePath == "-" || options.outputPath == "-" || OutputReplacedAtTheEnd(options.outputPath))
            return StreamTable(options, program);
        return RunWholeTable(options, program);
    } catch (const std::bad_alloc&) {
        FlushOutput();
        std::fputs("vornc: out of memory\n", stderr);
        return kExitUsage;
    }
}

}  // namespace vornc
