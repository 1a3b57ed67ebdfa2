// vornc --record and --table: programs run over the records of a table file, with the record page
// filled and written back as Record > Edit and OK do in the window.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BatchWorker.h"
#include "Commands.h"
#include "ConsoleSession.h"
#include "Diagnostics.h"
#include "TableBlockWriter.h"
#include "TableChunks.h"
#include "documents/AtomicFile.h"
#include "documents/RecordPage.h"
#include "documents/RecordTable.h"
#include "documents/TableFile.h"

namespace vornc {
namespace {

// A streamed table is held this many records per worker at a time.
constexpr int kChunkRecordsPerWorker = 4096;

bool ReadAllOfStdin(std::string& bytes) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw vorn::EFileError(vorn::EFileError::Action::Read, "<stdin>", errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// The table as large as the file makes it, grown from the smallest table; gives the file's line
// count. "-" reads stdin to its end.
bool LoadTable(const std::string& path, vorn::RecordTable& table, int& lines) {
    try {
        if (path == "-") {
            std::string bytes;
            ReadAllOfStdin(bytes);
            lines = vorn::ReadTableText(table, bytes);
        } else {
            lines = vorn::ReadTableFile(table, path);
        }
        return true;
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return false;
    }
}

// The table's bytes on stdout; a failed write is reported once, at the end.
class StdoutSink {
public:
    void Write(std::string_view bytes) {
        if (!failed_ && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) failed_ = true;
    }
    bool Finish() {
        if (std::fflush(stdout) != 0) failed_ = true;
        if (failed_) std::perror("vornc: cannot write the table to stdout");
        return !failed_;
    }

private:
    bool failed_ = false;
};

bool WriteToStdout(const vorn::RecordTable& table) {
    StdoutSink sink;
    vorn::WriteTable(table, [&](std::string_view bytes) { sink.Write(bytes); });
    return sink.Finish();
}

// The workers of a batch. With one, it runs the table in place and its lines go out at once; with
// more, each runs a contiguous block of the records on a copy, keeps its lines, and the lines go
// out in record order once all are done, up to the first record that failed or was stopped: the
// lines, the table and the outcome are those one worker would give for records that do not depend
// on each other.
class Batch {
public:
    Batch(const Options& options, const std::string& program, bool printsToStderr) : terminal_(printsToStderr) {
        const unsigned jobs = std::max(1u, options.jobs);
        const bool answersFromStdin = jobs == 1 && options.tablePath != "-" && options.programPath != "-";
        const char separator = DecimalSeparatorOf(options);
        InstallInterruptStop();
        for (unsigned i = 0; i < jobs; ++i) {
            ConsoleOutput* output = &terminal_;
            if (jobs > 1) {
                recorded_.push_back(std::make_unique<RecordedOutput>());
                output = recorded_.back().get();
            }
            workers_.push_back(
                std::make_unique<BatchWorker>(program, options.programPath, separator, answersFromStdin, *output));
        }
    }

    // Records 1 to Records of the table, shown as rows RowBase + 1 on.
    BlockEnd Run(vorn::RecordTable& table, int records, long rowBase) {
        blocks_.clear();
        const int parts = std::min(static_cast<int>(workers_.size()), records);
        if (workers_.size() == 1 || parts <= 1) {
            blocks_.emplace_back();
            Block& block = blocks_.back();
            block.table = &table;
            block.records = records;
            block.end = workers_[0]->Run(table, records, rowBase, block.done);
            if (!recorded_.empty()) {
                Replay(0);
                recorded_[0]->Clear();
            }
            return block.end;
        }

        blocks_.resize(static_cast<std::size_t>(parts));
        int first = 1;
        for (int i = 0; i < parts; ++i) {
            Block& block = blocks_[static_cast<std::size_t>(i)];
            block.records = records / parts + (i < records % parts ? 1 : 0);
            block.firstRow = first;
            block.own = CopyRows(table, first, block.records);
            block.table = &block.own;
            first += block.records;
        }
        std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
        {
            std::vector<std::thread> threads;
            for (int i = 0; i < parts; ++i) {
                threads.emplace_back([this, i, rowBase, &failures] {
                    Block& block = blocks_[static_cast<std::size_t>(i)];
                    try {
                        block.end = workers_[static_cast<std::size_t>(i)]->Run(
                            *block.table, block.records, rowBase + block.firstRow - 1, block.done);
                    } catch (...) {
                        failures[static_cast<std::size_t>(i)] = std::current_exception();
                    }
                });
            }
            for (std::thread& thread : threads) thread.join();
        }
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);

        BlockEnd end = BlockEnd::Completed;
        for (int i = 0; i < parts; ++i) {
            if (end == BlockEnd::Completed) {
                Replay(i);
                end = blocks_[static_cast<std::size_t>(i)].end;
            }
            recorded_[static_cast<std::size_t>(i)]->Clear();
        }
        return end;
    }

    // The records of the last Run that were finished before the first that failed or was stopped.
    void WriteFinished(TableBlockWriter& writer) {
        for (Block& block : blocks_) {
            const bool completed = block.end == BlockEnd::Completed;
            if (completed || block.done > 0) writer.Write(*block.table, completed ? block.records : block.done);
            if (!completed) break;
        }
        if (!blocks_.empty()) writer.WriteHeader(*blocks_.front().table);
    }

    int SyntaxErrors() const {
        int count = 0;
        for (const auto& worker : workers_) count += worker->SyntaxErrors();
        return count;
    }

private:
    struct Block {
        vorn::RecordTable own{vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount};
        vorn::RecordTable* table = nullptr;
        int firstRow = 1;
        int records = 0;
        int done = 0;
        BlockEnd end = BlockEnd::Completed;
    };

    // The header row and Count records from row First on, in a table as wide as the source.
    static vorn::RecordTable CopyRows(const vorn::RecordTable& source, int first, int count) {
        vorn::RecordTable copy(source.ColCount(), count + 1);
        for (int col = 0; col < source.ColCount(); ++col) copy.SetCell(col, 0, source.Cell(col, 0));
        for (int row = 0; row < count; ++row)
            for (int col = 0; col < source.ColCount(); ++col)
                copy.SetCell(col, row + 1, source.Cell(col, first + row));
        return copy;
    }

    void Replay(int i) { recorded_[static_cast<std::size_t>(i)]->ReplayInto(terminal_); }

    TerminalOutput terminal_;
    std::vector<std::unique_ptr<RecordedOutput>> recorded_;
    std::vector<std::unique_ptr<BatchWorker>> workers_;
    std::vector<Block> blocks_;
};

// A run over a whole table held in memory: the table is written only when every record's run
// ended well.
int RunWholeTable(const Options& options, const std::string& program) {
    vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    int lines = 0;
    if (!LoadTable(options.tablePath, table, lines)) return kExitUsage;
    const bool toStdout = options.outputPath.empty();
    Batch batch(options, program, toStdout);
    // The file's own records: a file of a header alone (or nothing) has none, although the table
    // keeps one empty record row.
    const int records = lines > 1 ? lines - 1 : 0;
    const BlockEnd end = batch.Run(table, records, 0);
    std::fflush(stdout);
    if (end != BlockEnd::Completed) return kExitFailed;
    const int done = batch.SyntaxErrors() > 0 ? kExitSyntaxErrors : kExitReady;

    if (options.jobs <= 1) {
        if (toStdout) return WriteToStdout(table) ? done : kExitUsage;
        try {
            vorn::WriteTableFile(table, options.outputPath);
        } catch (const vorn::Exception& error) {
            std::fprintf(stderr, "vornc: %s\n", error.what());
            return kExitUsage;
        }
        return done;
    }
    if (toStdout) {
        StdoutSink sink;
        TableBlockWriter writer([&](std::string_view bytes) { sink.Write(bytes); });
        batch.WriteFinished(writer);
        return sink.Finish() ? done : kExitUsage;
    }
    try {
        vorn::SaveFileAtomically(options.outputPath, [&](const std::function<void(std::string_view)>& sink) {
            TableBlockWriter writer(sink);
            batch.WriteFinished(writer);
        });
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return kExitUsage;
    }
    return done;
}

// A failing or stopped run ends the writing of an output file, which then keeps its old content.
struct BatchEnded {};

// A run over a table read and written a chunk at a time: on stdout, the records finished before a
// failing one are there, header first; an output file is replaced only when every run ended well.
int StreamTable(const Options& options, const std::string& program) {
    const bool fromStdin = options.tablePath == "-";
    int fd = STDIN_FILENO;
    if (!fromStdin) {
        fd = ::open(options.tablePath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "vornc: %s\n", vorn::EFileError(vorn::EFileError::Action::Open, options.tablePath, errno).what());
            return kExitUsage;
        }
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd != STDIN_FILENO) ::close(fd);
        }
    } closer{fd};

    const bool toStdout = options.outputPath.empty() || options.outputPath == "-";
    Batch batch(options, program, toStdout);
    TableChunks chunks(fd, fromStdin ? "<stdin>" : options.tablePath);
    const int limit = kChunkRecordsPerWorker * static_cast<int>(std::max(1u, options.jobs));
    auto runAll = [&](const vorn::ByteSink& sink) {
        TableBlockWriter writer(sink);
        vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
        int records = 0;
        long rowBase = 0;
        while (chunks.Next(table, limit, records)) {
            const BlockEnd end = batch.Run(table, records, rowBase);
            batch.WriteFinished(writer);
            if (end != BlockEnd::Completed) return end;
            rowBase += records;
        }
        return BlockEnd::Completed;
    };

    BlockEnd end = BlockEnd::Completed;
    try {
        if (toStdout) {
            StdoutSink sink;
            end = runAll([&](std::string_view bytes) { sink.Write(bytes); });
            if (!sink.Finish()) return kExitUsage;
        } else {
            vorn::SaveFileAtomically(options.outputPath, [&](const std::function<void(std::string_view)>& sink) {
                end = runAll(sink);
                if (end != BlockEnd::Completed) throw BatchEnded{};
            });
        }
    } catch (const BatchEnded&) {
    } catch (const vorn::Exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return kExitUsage;
    }
    std::fflush(stdout);
    if (end != BlockEnd::Completed) return kExitFailed;
    return batch.SyntaxErrors() > 0 ? kExitSyntaxErrors : kExitReady;
}

}  // namespace

int RecordCommand(const Options& options) {
    std::string program;
    vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    int lines = 0;
    if (!LoadProgram(options.programPath, program) || !LoadTable(options.tablePath, table, lines)) return kExitUsage;
    if (options.row > table.RecordCount()) {
        std::fprintf(stderr, "vornc: %s has %d record(s); there is no record %ld\n",
                     PlaceName(options.tablePath).c_str(), table.RecordCount(), options.row);
        return kExitUsage;
    }

    TerminalOutput output(false);
    ConsoleHost host(output, DecimalSeparatorOf(options), options.tablePath != "-" && options.programPath != "-");
    ConsoleSession session(host, options.programPath);
    table.SetCurrentCell(0, static_cast<int>(options.row));
    host.Page().Edit(table);
    const std::string status = session.interpreter.RunProgram(program);
    if (!Succeeded(status)) host.ReportFailure(status);
    std::fflush(stdout);
    for (const vorn::RecordField& field : host.Page().Fields())
        std::fprintf(stderr, "%s=%s\n", field.Name.c_str(), field.Value.c_str());
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return ExitCodeOf(status, host.SyntaxErrors());
}

int TableCommand(const Options& options) {
    std::string program;
    if (!LoadProgram(options.programPath, program)) return kExitUsage;
    try {
        if (options.tablePath == "-" || options.outputPath == "-") return StreamTable(options, program);
        return RunWholeTable(options, program);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fputs("vornc: out of memory\n", stderr);
        return kExitUsage;
    }
}

}  // namespace vornc
