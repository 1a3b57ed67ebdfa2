// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckedOutput.h"
#include "ParallelBatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "Commands.h"
#include "ConsoleHost.h"
#include "ProgressOutput.h"
#include "FailedRecords.h"
#include "TableBlockWriter.h"
#include "TableBytes.h"
#include "TableChunks.h"
#include "TableWindow.h"
#include "ThreadGroup.h"
#include "documents/RecordPage.h"
#include "documents/RecordTable.h"
#include "documents/TableDelimiter.h"
#include "documents/TableFields.h"
#include "documents/TableFormKeeper.h"
#include "documents/TableLineReader.h"
#include "documents/TableRecordStream.h"
#include "documents/TableSplit.h"

namespace vornc {

namespace {
// The delimiter's detection reads the first records of a whole table in pieces of this size.
constexpr std::size_t kPieceSize = 1 << 16;
// A smaller table is read in one pass: cutting it would gain nothing.
constexpr std::size_t kSmallestCut = 1 << 16;
// A cut table has this many blocks for each worker, which takes the next block not yet taken when
// it is done with one: a worker on a busy core then takes fewer, and all end at about one time.
constexpr std::size_t kBlocksPerWorker = 8;
// A streamed regular file is read this many bytes at a time (more for records too long for it).
constexpr std::size_t kWindowBytes = std::size_t{4} << 20;

// A record's fields as the table reader stores them: line breaks from inside quotes become CR LF.
template <typename TakeField>
class FieldTexts {
public:
    explicit FieldTexts(TakeField take) : take_(std::move(take)) {}
    void Plain(std::string_view text) { text_.append(text); }
    void Quoted(std::string_view text) {
        vorn::AppendWithLineBreaksAsCrLf(text, [this](std::string_view bytes) { text_.append(bytes); });
    }
    void Quote() { text_.push_back('"'); }
    void EndField() {
        take_(field_++, std::string_view(text_));
        text_.clear();
    }
    int Fields() const { return field_; }
    void Restart() { field_ = 0; }

private:
    TakeField take_;
    std::string text_;
    int field_ = 0;
};

}  // namespace

// Every block is as wide as the widest, since the record page has a row for every column: no
// block runs before all have been read. The number of blocks may be known only after some have
// started reading; OnOpen runs once, on the thread that opens the gate.
class ReadGate {
public:
    explicit ReadGate(std::function<void()> onOpen) : onOpen_(std::move(onOpen)) {}
    void Expect(std::size_t blocks) {
        std::lock_guard<std::mutex> lock(mutex_);
        expected_ = blocks;
        OpenWhenAllRead();
    }
    void ArriveAndWait() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++arrived_;
        OpenWhenAllRead();
        opened_.wait(lock, [this] { return open_; });
    }

private:
    void OpenWhenAllRead() {
        if (open_ || arrived_ != expected_) return;
        onOpen_();
        open_ = true;
        opened_.notify_all();
    }
    std::function<void()> onOpen_;
    std::mutex mutex_;
    std::condition_variable opened_;
    std::size_t arrived_ = 0;
    std::size_t expected_ = static_cast<std::size_t>(-1);
    bool open_ = false;
};

// The lines of a round: a whole table's bytes as they stand, or a streamed round's lines, each
// followed by CR LF so that the reader finds them again as they were.
struct ParallelBatch::Round {
    std::string owned;                // a streamed round's lines
    std::string_view text;            // the bytes the lines lie in
    std::vector<std::size_t> starts;  // where each line begins in text
    std::size_t end = 0;              // where the last line's line end ends
    bool first = true;                // holds the header line and the table's second line
    long rowBase = 0;                 // the records before the round
    std::string_view prefix;          // the header and second lines, for the blocks that need them

    std::size_t Lines() const { return starts.size(); }
    std::string_view LinesOf(std::size_t from, std::size_t to) const {
        if (from >= starts.size()) return {};
        const std::size_t begin = starts[from];
        const std::size_t stop = to < starts.size() ? starts[to] : end;
        return text.substr(begin, stop - begin);
    }
    void Add(std::string_view line, std::string_view lineEnd) {
        starts.push_back(owned.size());
        owned.append(line);
        owned.append("\r\n");
        end = owned.size();
        text = owned;
        rawStarts.push_back(raw.size());
        raw.append(line);
        raw.append(lineEnd);
        endLengths.push_back(static_cast<unsigned char>(lineEnd.size()));
    }
    void Clear() {
        owned.clear();
        text = owned;
        starts.clear();
        end = 0;
        raw.clear();
        rawStarts.clear();
        endLengths.clear();
    }
    // The lines as the file holds them, their own line ends included.
    std::string_view RawOf(std::size_t from, std::size_t to) const {
        if (from >= rawStarts.size()) return {};
        const std::size_t stop = to < rawStarts.size() ? rawStarts[to] : raw.size();
        return std::string_view(raw).substr(rawStarts[from], stop - rawStarts[from]);
    }
    std::string raw;                     // a streamed round's lines as read
    std::vector<std::size_t> rawStarts;  // where each begins in raw
    std::vector<unsigned char> endLengths;  // and the length of its line end there
};

struct ParallelBatch::Block {
    std::string_view prefix;  // empty for the round's first block of the table's first round
    std::string_view lines;
    long rowBase = 0;
    bool headerWritten = true;
    vorn::RecordTable table{vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount};
    int records = 0;
    int done = 0;
    BlockEnd end = BlockEnd::Completed;
    char delimiter = ',';  // the table's, found in its first records
    bool keepPlain = false;  // laid out plain, for the whole table's form to be decided later
    std::string bytes;
    int widest = 0;  // the most fields a record of the block has
    int width = 0;   // the cells of each of its rows
    std::string failedRows;    // under --keep-going, its records whose runs failed, as they were read
    long failedCount = 0;
    std::string failedHeader;  // the header line, laid out as the failed records are
    std::string_view raw;      // the block's records as the file holds them, for its form
    long firstIndex = 0;       // the table's record the block begins with (0: the header line)
    // The length of each line's line end in raw, when its lines are not raw's own (a streamed round).
    const unsigned char* endLengths = nullptr;

    void Read() { records = ReadChunk(table, prefix, lines, delimiter); }
};

ParallelBatch::ParallelBatch(const Options& options, const std::string& program, bool printsToStderr)
    : terminal_(printsToStderr),
      widest_(vorn::RecordTable::MinColCount),
      extent_(options.part > 1 ? vorn::TableExtent::Piece : vorn::TableExtent::Whole),
      written_(options.part > 1) {
    const unsigned jobs = std::max(1u, options.jobs);
    const char separator = DecimalSeparatorOf(options);
    InstallInterruptStop();
    printsToStderr_ = printsToStderr;
    // Workers share stdin, and one of them could take another's answers: INPUT finds no input. A
    // worker alone answers from stdin when neither the table nor the program comes from it.
    const bool answers = jobs == 1 && options.tablePath != "-" && options.programPath != "-";
    for (unsigned i = 0; i < jobs; ++i) {
        recorded_.push_back(std::make_unique<RecordedOutput>());
        workers_.push_back(
            std::make_unique<BatchWorker>(program, options.programPath, separator, answers, *recorded_.back()));
    }
}

void ParallelBatch::ShowProgress(TableProgress& progress) {
    progress_ = &progress;
    if (workers_.size() > 1) return;
    // A worker alone writes its lines at once and draws the bar after each record, as it runs its
    // records in order.
    alone_ = std::make_unique<ProgressOutput>(terminal_, progress, printsToStderr_);
    workers_[0]->SetOutput(*alone_);
    workers_[0]->ShowProgress(progress);
}

// A worker alone runs every record in order, its variables carried from one record to the next as
// in the window; with several, every block starts afresh, whichever worker takes it.
void ParallelBatch::StartBlock(BatchWorker& worker) {
    if (workers_.size() > 1) worker.StartAfresh();
}

ParallelBatch::~ParallelBatch() = default;

void ParallelBatch::KeepGoing(FailedRecords& failed) {
    failed_ = &failed;
    for (const auto& worker : workers_) worker->KeepGoing();
}

int ParallelBatch::SyntaxErrors() const {
    int count = 0;
    for (const auto& worker : workers_) count += worker->SyntaxErrors();
    return count;
}

BlockEnd ParallelBatch::Run(int fd, const std::string& name, long roundRecords, bool writePartial,
                            const vorn::ByteSink& sink) {
    std::string prefix;
    BlockEnd end = BlockEnd::Completed;
    std::string_view line;
    if (roundRecords <= 0) {
        // The whole table in one round: its bytes as one text, the lines found in place.
        const TableBytes whole(fd, name, workers_.size() * kBlocksPerWorker, workers_.size());
        // Decided once: the blocks, cut or found by the reader, are read with it.
        delimiter_ = vorn::DetectTableDelimiter([&whole] { return vorn::TextInPieces(whole.Text(), kPieceSize); }, extent_);
        bool endsEarly = false;
        const std::string_view text = vorn::UpToTextEnd(whole.Text(), endsEarly);
        if (endsEarly) textTail_.assign(whole.Text().substr(text.size()));
        NoteFileForm(vorn::TextInPieces(text, kPieceSize), text);
        if (!RunSplit(whole, writePartial, sink, end)) RunWholeTable(whole.Text(), prefix, writePartial, sink, end);
    } else {
        chunkRecords_ = std::max<std::size_t>(1, static_cast<std::size_t>(roundRecords) / workers_.size());
        RunStreamed(fd, name, roundRecords, writePartial, sink, prefix, end);
    }
    WriteHeaderAlone(roundRecords, prefix, writePartial, end, sink);
    if (!headDecided_) DecideHead(sink);
    // The bytes from a Ctrl+Z on are no part of the table, and go out after it as they came in.
    if (end == BlockEnd::Completed && !textTail_.empty()) sink(textTail_);
    return end;
}

// The table's first records are held until the delimiter's detection can be run on what was
// written: a changed record among them that would lead it to another delimiter (a field that held
// other candidates, say) sends the whole table Vorn's own way, which reads back to the same cells.
// A later piece's first records are not the table's.
void ParallelBatch::Send(std::string_view bytes, const vorn::ByteSink& sink) {
    if (headDecided_ || extent_ == vorn::TableExtent::Piece) {
        if (vornForm_)
            sink(InVornForm(bytes));
        else
            sink(bytes);
        return;
    }
    head_.append(bytes);
    vorn::TableLineReader records(vorn::WholeTextSource(head_), delimiter_);
    std::string_view record;
    int count = 0;
    while (count <= vorn::TableFormWatch::SampleRecords && records.Next(record)) ++count;
    if (count > vorn::TableFormWatch::SampleRecords || head_.size() > kPieceSize) DecideHead(sink);
}

void ParallelBatch::DecideHead(const vorn::ByteSink& sink) {
    headDecided_ = true;
    if (head_.empty()) return;
    const char again = vorn::DetectTableDelimiter([this] { return vorn::TextInPieces(head_, kPieceSize); }, extent_);
    vornForm_ = again != delimiter_;
    sink(vornForm_ ? InVornForm(head_) : head_);
    head_.clear();
}

// Records in the file's form laid out again in Vorn's careful form, which always reads back with
// the comma (or, in a single column, with none).
std::string ParallelBatch::InVornForm(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    vorn::TableLineReader lines(vorn::WholeTextSource(bytes), delimiter_);
    std::vector<std::string> cells;
    std::string_view record;
    while (lines.Next(record)) {
        cells.clear();
        FieldTexts texts([&cells](int, std::string_view text) { cells.emplace_back(text); });
        vorn::SplitFields(record, delimiter_, texts);
        if (cells.empty()) cells.emplace_back();
        for (std::size_t col = 0; col < cells.size(); ++col) {
            if (col > 0) out.push_back(',');
            vorn::AppendTableCell(out, cells[col], col + 1 == cells.size(), true);
        }
        out.append("\r\n");
    }
    return out;
}

void ParallelBatch::NoteFileForm(vorn::TableLineReader::PieceSource head, std::string_view text) {
    form_ = vorn::DetectTableFileForm(std::move(head), delimiter_);
    vorn::RecordScanner lines(text, delimiter_, vorn::RecordScanner::Quotes::Any);
    std::string_view header;
    headerLine_.assign(lines.Next(header) ? text.substr(0, lines.Position()) : std::string_view());
}

// The block's bytes, laid out in Vorn's form, in the form of the file its records come from.
void ParallelBatch::KeepFileForm(Block& block) {
    if (block.bytes.empty()) return;
    std::string kept;
    kept.reserve(block.bytes.size());
    vorn::TableFormKeeper keeper(vorn::WholeTextSource(block.raw), delimiter_, form_, block.firstIndex,
                                 !block.headerWritten, [&kept](std::string_view bytes) { kept.append(bytes); });
    keeper.Write(block.bytes);
    keeper.Finish();
    block.bytes.swap(kept);
}

void ParallelBatch::WriteHeaderAlone(long roundRecords, const std::string& prefix, bool writePartial, BlockEnd end,
                                     const vorn::ByteSink& sink) {
    if (!written_ && (writePartial || end == BlockEnd::Completed)) {
        // A failure at the table's first record still leaves the header line.
        vorn::RecordTable header(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
        // Read as one worker reads the first chunk: its lines, split with the table's delimiter.
        const std::string_view text =
            roundRecords > 0 && !firstChunkText_.empty() ? std::string_view(firstChunkText_) : std::string_view(prefix);
        vorn::ReadTablePiecesWith(header, vorn::WholeTextSource(text), delimiter_);
        const int width = roundRecords > 0 && firstChunkWidth_ > 0 ? firstChunkWidth_ : widest_;
        header.SetColCount(std::max(width, header.ColCount()));
        vorn::TableFormKeeper keeper(vorn::WholeTextSource(headerLine_), delimiter_, form_, 0, true,
                                     [&](std::string_view bytes) { Send(bytes, sink); });
        TableBlockWriter writer(keeper.Sink());
        writer.WriteHeader(header);
        keeper.Finish();
    }
}

void ParallelBatch::RunWholeTable(std::string_view whole, std::string& prefix, bool writePartial,
                                  const vorn::ByteSink& sink, BlockEnd& end) {
    // The lines are found with the table's own delimiter, after which a quote opens a field: with
    // another one, a block could begin inside a quoted field that holds a line break.
    const char delimiter = delimiter_;
    bool endsEarly = false;  // nothing after a Ctrl+Z is read
    vorn::RecordScanner lines(vorn::UpToTextEnd(whole, endsEarly), delimiter, vorn::RecordScanner::Quotes::Any);
    Round round;
    round.text = whole;
    // The lines are found on this thread; a block starts reading as soon as its lines are known,
    // while the rest are still being found. Blocks are split by their bytes, the last one takes
    // what is left; each holds a record at least.
    const std::size_t workers = workers_.size();
    std::vector<Block> blocks(workers);
    std::size_t parts = 0;
    std::size_t blockFrom = 1;  // the first line of the block being gathered
    std::atomic<bool> readFailed{false};
    ReadGate gate([&] { WidenTo(blocks, parts, false); });
    ThreadGroup group(workers);
    auto start = [&](std::size_t to) {  // the block of the lines from blockFrom to before To
        Block& block = blocks[parts];
        block.delimiter = delimiter;
        block.keepPlain = true;
        block.rowBase = static_cast<long>(blockFrom) - 1;
        if (parts == 0) {
            block.lines = round.LinesOf(0, to);  // the header and its own second line
            block.headerWritten = written_;
        } else {
            block.prefix = prefix;
            block.lines = round.LinesOf(blockFrom, to);
            block.firstIndex = static_cast<long>(blockFrom);
        }
        block.raw = block.lines;
        group.Start(parts, [&](std::size_t k) { WorkOn(blocks[k], k, writePartial, gate, readFailed); });
        ++parts;
        blockFrom = to;
    };
    try {
        std::string_view line;
        while (lines.Next(line)) {
            const std::size_t begin = static_cast<std::size_t>(line.data() - whole.data());
            const std::size_t index = round.starts.size();
            round.starts.push_back(begin);
            if (index == 2) {
                prefix.assign(whole, 0, begin);  // the header and the second line
                // A bare CR there would join an LF that opens a block into one line end, and an empty
                // record there would be lost.
                if (prefix.back() == '\r') prefix.push_back('\n');
            }
            if (parts + 1 < workers && index > blockFrom &&
                begin >= whole.size() / workers * (parts + 1))
                start(index);
        }
        const std::size_t next = lines.Position();  // where the last line's line end ends
        round.end = next;
        // A table of two lines or fewer is its own prefix, for the header line at the end.
        if (round.Lines() < 3) prefix.assign(whole, 0, next);
        if (parts == 0 || blockFrom < round.Lines()) start(round.Lines());
    } catch (...) {
        readFailed = true;  // the started blocks end without running
        gate.Expect(parts);
        throw;
    }
    gate.Expect(parts);
    group.JoinAll();
    group.RethrowFailure();
    SendRound(blocks, parts, recorded_, writePartial, sink, end);
}

void ParallelBatch::RunStreamed(int fd, const std::string& name, long roundRecords, bool writePartial,
                                const vorn::ByteSink& sink, std::string& prefix, BlockEnd& end) {
    std::string_view line;
    // A named regular file is read a window at a time and cut by its quotes; from a window that
    // cannot be cut on, the rest of the table streams. Stdin always streams, and is left where the
    // stream leaves it.
    std::optional<vorn::TableRecordStream> lines;
    std::string piece;
    Resume resume;
    struct stat status {};
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    if (fd != STDIN_FILENO && start >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size - start >= static_cast<off_t>(kSmallestCut)) {
        // The delimiter is decided from the stream's first records, as when it streams.
        lines.emplace(fd, name, extent_);
        delimiter_ = lines->Delimiter();
        if (RunWindows(fd, name, start, roundRecords, writePartial, sink, prefix, end, resume)) return;
        lines.reset();
        if (::lseek(fd, start + resume.offset, SEEK_SET) < 0)
            throw vorn::EFileError(vorn::EFileError::Action::Read, name, errno);
    }
    if (resume.offset == 0) {
        // The lines are found with the table's own delimiter, found in the stream's first records.
        lines.emplace(fd, name, extent_);
    } else {
        // The rest after the windows run, a record's start, with the delimiter decided.
        piece.resize(kPieceSize);
        lines.emplace(
            [fd, &name, &piece]() -> std::string_view {
                for (;;) {
                    const ssize_t got = ::read(fd, piece.data(), piece.size());
                    if (got >= 0) return std::string_view(piece.data(), static_cast<std::size_t>(got));
                    if (errno != EINTR) throw vorn::EFileError(vorn::EFileError::Action::Read, name, errno);
                }
            },
            delimiter_);
    }
    delimiter_ = lines->Delimiter();
    // Each line with its own line end: the LF of a CR LF may only be found by the next read,
    // which completes the line before it. A round's last line is completed by reading the
    // next round's first line ahead, which that round then starts with.
    const auto endOf = [](char ended) -> std::string_view {
        return ended == '\r' ? "\r" : ended == '\n' ? "\n" : "";
    };
    const auto complete = [&lines](Round& round) {
        if (!round.raw.empty() && round.raw.back() == '\r' && round.endLengths.back() == 1 &&
            lines->CrBeforeTookLineFeed()) {
            round.raw.push_back('\n');
            round.endLengths.back() = 2;
        }
    };
    std::string ahead;
    char aheadEnd = '\0';
    bool hasAhead = false;
    bool more = true;
    // Fills a round with the next lines; false for a round after the first that gets none.
    auto gather = [&](Round& next) {
        const long wanted = roundRecords + (next.first ? 1 : 0);  // the first holds the header too
        if (hasAhead) {
            next.Add(ahead, endOf(aheadEnd));
            hasAhead = false;
        }
        while (more && static_cast<long>(next.Lines()) < wanted) {
            more = lines->Next(line);
            complete(next);
            if (!more) break;
            next.Add(line, endOf(lines->EndedBy()));
            if (next.first && next.Lines() == 2) prefix = next.owned;
        }
        if (more) {
            more = lines->Next(line);
            complete(next);
            if (more) {
                ahead.assign(line);
                aheadEnd = lines->EndedBy();
                hasAhead = true;
            }
        }
        return next.first || next.Lines() > 0;
    };
    Round rounds[2];
    Round* current = &rounds[0];
    Round* next = &rounds[1];
    if (resume.offset == 0) {
        gather(*current);
        NoteFileForm(vorn::WholeTextSource(current->raw), current->raw);
        // A table of one line or none is its own prefix, for the header line at the end.
        if (prefix.empty()) prefix = current->owned;
    } else {
        current->first = false;
        current->rowBase = resume.rowBase;
        if (!gather(*current)) return;
    }
    for (;;) {
        current->prefix = prefix;
        next->Clear();
        next->first = false;
        next->rowBase = current->rowBase + static_cast<long>(current->Lines()) - (current->first ? 1 : 0);
        // The next round is read while the workers run this one.
        std::exception_ptr runFailure, readFailure;
        std::thread runner([&] {
            try {
                RunRound(*current, writePartial, sink, end);
            } catch (...) {
                runFailure = std::current_exception();
            }
        });
        bool hasNext = false;
        try {
            hasNext = gather(*next);
        } catch (...) {
            readFailure = std::current_exception();
        }
        runner.join();
        if (runFailure) std::rethrow_exception(runFailure);
        if (end != BlockEnd::Completed) break;
        if (readFailure) std::rethrow_exception(readFailure);
        if (!hasNext) break;
        std::swap(current, next);
    }
    if (end == BlockEnd::Completed) lines->CopyTextTail([this](std::string_view Bytes) { textTail_.append(Bytes); });
}

// A window's blocks, run, and then sent out.
struct ParallelBatch::WindowRun {
    std::vector<Block> blocks;
    std::vector<std::unique_ptr<RecordedOutput>> outputs;
    bool first = false;       // begins with the table's header line
    bool last = false;        // ends with the table
    off_t end = 0;            // where it ends in the file
    long rowEnd = 0;          // and the records up to there
    std::size_t firstEnded = 0;  // the first of its blocks that ended badly (blocks.size(): none)
};

bool ParallelBatch::RunWindows(int fd, const std::string& name, off_t start, long roundRecords, bool writePartial,
                               const vorn::ByteSink& sink, std::string& prefix, BlockEnd& end, Resume& resume) {
    const std::size_t jobs = workers_.size();
    TableWindow windows[2] = {{fd, name, kWindowBytes, jobs}, {fd, name, kWindowBytes, jobs}};
    WindowRun runs[2];
    std::size_t current = 0;
    WindowState state = PrepareWindow(windows[0], start, true, 0, roundRecords, prefix, runs[0]);
    // A header line alone, or a first window that cannot be cut, goes the general way from the start.
    if (state != WindowState::Ready) return false;
    bool pending = false;  // the window before the current one is run and still to go out
    for (;;) {
        WindowRun& run = runs[current];
        WindowRun& other = runs[1 - current];
        names_.resize(static_cast<std::size_t>(widest_));
        // The window runs while the one before it goes out and the one after it is read, into the
        // buffer the one before it was read into.
        std::exception_ptr runFailure, sideFailure;
        std::thread runner([&] {
            try {
                RunWindow(run);
            } catch (...) {
                runFailure = std::current_exception();
            }
        });
        state = WindowState::Ended;
        try {
            if (pending) SendWindow(other, writePartial, sink, end);
            pending = false;
            if (!run.last) state = PrepareWindow(windows[1 - current], run.end, false, run.rowEnd, roundRecords,
                                                 prefix, other);
        } catch (...) {
            sideFailure = std::current_exception();
        }
        runner.join();
        if (runFailure) std::rethrow_exception(runFailure);
        if (sideFailure) std::rethrow_exception(sideFailure);
        const bool endedBadly = run.firstEnded < run.blocks.size();
        // A worker alone draws the bar as it runs: its window goes out before the next one runs.
        if (jobs == 1 || endedBadly || state != WindowState::Ready)
            SendWindow(run, writePartial, sink, end);
        else
            pending = true;
        if (endedBadly || end != BlockEnd::Completed || state == WindowState::Ended) return true;
        if (state == WindowState::Unfit) {
            resume = {run.end - start, run.rowEnd};
            return false;
        }
        current = 1 - current;
    }
}

ParallelBatch::WindowState ParallelBatch::PrepareWindow(TableWindow& window, off_t at, bool first, long rowBase,
                                                        long roundRecords, std::string& prefix, WindowRun& run) {
    const std::size_t round = static_cast<std::size_t>(roundRecords);
    run = WindowRun();
    for (;;) {
        if (!window.Read(at, delimiter_)) return WindowState::Unfit;
        const std::vector<TableWindow::Line>& lines = window.Lines();
        const std::size_t header = first ? 1 : 0;
        const std::size_t records = lines.size() > header ? lines.size() - header : 0;
        // Whole rounds only, but at the file's end: the next window begins with a round.
        const std::size_t used = window.AtFileEnd() ? records : records / round * round;
        if (used == 0 && !window.AtFileEnd()) {
            if (!window.Grow()) return WindowState::Unfit;
            continue;  // the same window again, larger
        }
        if (used == 0) return first ? WindowState::Unfit : WindowState::Ended;
        const std::size_t usedLines = header + used;
        const std::size_t usedEnd = usedLines < lines.size() ? lines[usedLines].start : window.End();
        const std::string_view text = window.Text();
        if (first) NoteFirstWindow(text, lines.size(), usedEnd, round, prefix);

        // The window's blocks: the chunks a streamed table has, each as wide as the widest row up to
        // its end.
        const std::size_t parts = (used + chunkRecords_ - 1) / chunkRecords_;
        run.blocks = std::vector<Block>(parts);
        run.outputs.reserve(parts);
        for (std::size_t b = 0; b < parts; ++b) {
            Block& block = run.blocks[b];
            const bool leadsWithHeader = first && b == 0;
            const std::size_t fromLine = leadsWithHeader ? 0 : header + b * chunkRecords_;
            const std::size_t toLine = header + std::min(used, (b + 1) * chunkRecords_);
            const std::size_t from = lines[fromLine].start;
            const std::size_t to = toLine < lines.size() ? lines[toLine].start : window.End();
            block.lines = block.raw = text.substr(from, to - from);
            block.delimiter = delimiter_;
            block.prefix = prefix;
            block.records = static_cast<int>(std::min(used, (b + 1) * chunkRecords_) - b * chunkRecords_);
            block.rowBase = rowBase + static_cast<long>(b * chunkRecords_);
            block.firstIndex = leadsWithHeader ? 0 : block.rowBase + 1;
            block.headerWritten = leadsWithHeader ? written_ : true;
            for (std::size_t k = fromLine; k < toLine; ++k) block.widest = std::max(block.widest, lines[k].fields);
            widest_ = std::max(widest_, block.widest);
            block.width = widest_;
            run.outputs.push_back(std::make_unique<RecordedOutput>());
        }
        if (first) firstChunkWidth_ = run.blocks[0].width;
        run.first = first;
        run.last = window.AtFileEnd() && usedLines == lines.size();
        run.end = at + static_cast<off_t>(usedEnd);
        run.rowEnd = rowBase + static_cast<long>(used);
        run.firstEnded = parts;
        return WindowState::Ready;
    }
}

// Taken in order, none after the first that ended badly, whose lines and bytes would not go out.
void ParallelBatch::RunWindow(WindowRun& run) {
    const std::size_t parts = run.blocks.size();
    std::atomic<std::size_t> nextToRun{0}, firstEnded{parts};
    const std::size_t threads = std::min(workers_.size(), parts);
    {
        ThreadGroup group(threads);
        for (std::size_t t = 0; t < threads; ++t)
            group.Start(t, [&](std::size_t worker) {
                for (std::size_t i = nextToRun++; i < parts && i < firstEnded; i = nextToRun++) {
                    Block& block = run.blocks[i];
                    StartBlock(*workers_[worker]);
                    if (!alone_) workers_[worker]->SetOutput(*run.outputs[i]);
                    RunBlock(block, run.first && i == 0 ? 0 : 1, *workers_[worker], delimiter_, block.width);
                    if (block.end == BlockEnd::Completed) continue;
                    std::size_t seen = firstEnded.load();
                    while (i < seen && !firstEnded.compare_exchange_weak(seen, i)) {
                    }
                }
            });
        group.JoinAll();
        if (!alone_)
            for (std::size_t i = 0; i < workers_.size(); ++i) workers_[i]->SetOutput(*recorded_[i]);
        group.RethrowFailure();
    }
    run.firstEnded = firstEnded;
}

// Out a streamed round at a time, as the rounds of a stream go out; the window's memory is freed.
void ParallelBatch::SendWindow(WindowRun& run, bool writePartial, const vorn::ByteSink& sink, BlockEnd& end) {
    const std::size_t jobs = workers_.size();
    for (std::size_t b = 0; b < run.blocks.size() && end == BlockEnd::Completed; b += jobs)
        SendRound(run.blocks.data() + b, std::min(jobs, run.blocks.size() - b), run.outputs.data() + b, writePartial,
                  sink, end);
    run.blocks = std::vector<Block>();
    run.outputs = std::vector<std::unique_ptr<RecordedOutput>>();
}

void ParallelBatch::NoteFirstWindow(std::string_view text, std::size_t lines, std::size_t usedEnd,
                                    std::size_t roundRecords, std::string& prefix) {
    // The lines a streamed table's first round holds: its header line and a round of records.
    vorn::RecordScanner scanner(text.substr(0, usedEnd), delimiter_);
    std::string_view record;
    std::size_t roundEnd = usedEnd;
    firstChunkText_.clear();
    prefix.clear();
    for (std::size_t k = 0; k < lines && scanner.Next(record); ++k) {
        // Each line followed by CR LF, as the stream's rounds hold them.
        if (k < chunkRecords_ + 1) {
            firstChunkText_.append(record);
            firstChunkText_.append("\r\n");
        }
        if (k < 2) {
            prefix.append(record);
            prefix.append("\r\n");
        }
        if (k == roundRecords) {
            roundEnd = scanner.Position();
            break;
        }
    }
    const std::string_view firstRound = text.substr(0, roundEnd);
    NoteFileForm(vorn::WholeTextSource(firstRound), firstRound);
    if (!names_.empty()) return;
    vorn::RecordScanner headerLine(prefix, delimiter_);
    std::string_view headerRecord;
    int fields = 0;
    if (!headerLine.Next(headerRecord, fields)) return;
    names_.assign(static_cast<std::size_t>(std::max(fields, widest_)), std::string());
    FieldTexts texts([this](int col, std::string_view field) { names_[static_cast<std::size_t>(col)] = field; });
    vorn::SplitFields(headerRecord, delimiter_, texts);
    widest_ = std::max(widest_, fields);
}

bool ParallelBatch::RunSplit(const TableBytes& bytes, bool writePartial, const vorn::ByteSink& sink, BlockEnd& end) {
    const std::string_view whole = bytes.Text();
    if (whole.size() < kSmallestCut) return false;
    // A Ctrl+Z ends the text early, which only the reader's own pass knows how to handle.
    if (bytes.EndsEarly() || bytes.Stretches() < 2) return false;
    std::vector<std::size_t> cuts{0};
    std::size_t quotesBefore = 0;
    for (std::size_t k = 1; k < bytes.Stretches(); ++k) {
        quotesBefore += bytes.QuotesIn(k - 1);
        const std::size_t from = bytes.StretchStart(k);
        if (from < cuts.back()) continue;
        const std::size_t cut = vorn::RecordStartFrom(whole, from, quotesBefore);
        if (cut > cuts.back() && cut < whole.size()) cuts.push_back(cut);
    }
    cuts.push_back(whole.size());
    const std::size_t parts = cuts.size() - 1;
    if (parts < 2) return false;

    const char delimiter = delimiter_;
    std::vector<Block> blocks(parts);
    std::vector<std::unique_ptr<RecordedOutput>> outputs;
    for (std::size_t i = 0; i < parts; ++i) {
        blocks[i].lines = whole.substr(cuts[i], cuts[i + 1] - cuts[i]);
        blocks[i].raw = blocks[i].lines;
        blocks[i].headerWritten = i > 0 || written_;
        outputs.push_back(std::make_unique<RecordedOutput>());
    }
    std::atomic<bool> unsound{false};
    std::string_view headerRecord;
    // Once every block is scanned: the widest row, the header's names and where each block's rows begin.
    ReadGate gate([&] {
        if (unsound) return;
        long rows = 0;
        for (std::size_t i = 0; i < parts; ++i) {
            widest_ = std::max(widest_, blocks[i].widest);
            blocks[i].rowBase = rows;
            blocks[i].firstIndex = i == 0 ? 0 : rows + 1;
            rows += blocks[i].records;
        }
        // Beyond what one table holds: the reader's own pass reports it.
        if (rows >= INT32_MAX) {
            unsound = true;
            return;
        }
        names_.assign(static_cast<std::size_t>(widest_), std::string());
        FieldTexts header([this](int col, std::string_view text) { names_[static_cast<std::size_t>(col)] = text; });
        vorn::SplitFields(headerRecord, delimiter, header);
    });
    // The blocks are taken in order, to be scanned and then to be run; none after the first that
    // ended badly is run, since its lines and bytes would not go out.
    std::atomic<std::size_t> nextToScan{0}, nextToRun{0}, firstEnded{parts};
    const std::size_t threads = std::min(workers_.size(), parts);
    gate.Expect(threads);
    {
        ThreadGroup group(threads);
        for (std::size_t t = 0; t < threads; ++t)
            group.Start(t, [&](std::size_t worker) {
                try {
                    for (std::size_t i = nextToScan++; i < parts && !unsound; i = nextToScan++)
                        if (!ScanBlock(blocks[i], i, delimiter, headerRecord)) unsound = true;
                } catch (...) {
                    unsound = true;
                    gate.ArriveAndWait();
                    throw;
                }
                gate.ArriveAndWait();
                if (unsound) return;
                for (std::size_t i = nextToRun++; i < parts && i < firstEnded; i = nextToRun++) {
                    StartBlock(*workers_[worker]);
                    if (!alone_) workers_[worker]->SetOutput(*outputs[i]);
                    RunBlock(blocks[i], i, *workers_[worker], delimiter, widest_);
                    if (blocks[i].end == BlockEnd::Completed) continue;
                    std::size_t seen = firstEnded.load();
                    while (i < seen && !firstEnded.compare_exchange_weak(seen, i)) {
                    }
                }
            });
        group.JoinAll();
        group.RethrowFailure();
    }
    if (unsound) {
        widest_ = vorn::RecordTable::MinColCount;
        return false;
    }
    SendRound(blocks, parts, outputs, writePartial, sink, end);
    return true;
}

// Counts the block's records and finds its widest; false when the block holds a quote the cut
// cannot account for. The first block's first record is the header line.
bool ParallelBatch::ScanBlock(Block& block, std::size_t i, char delimiter, std::string_view& headerRecord) {
    vorn::RecordScanner scanner(block.lines, delimiter);
    std::string_view record;
    int fields = 0;
    long records = 0;
    while (scanner.Next(record, fields)) {
        if (i == 0 && records == 0) headerRecord = record;
        block.widest = std::max(block.widest, fields);
        ++records;
    }
    if (i == 0) --records;
    if (scanner.Unfit() || records < 0 || records >= INT32_MAX) return false;
    block.records = static_cast<int>(records);
    return true;
}

// The records of a sound block, each put on the worker's record page straight from the file's
// bytes, as Record > Edit does from the table, and laid out after its run, as OK writes it back.
void ParallelBatch::RunBlock(Block& block, std::size_t i, BatchWorker& worker, char delimiter, int width) {
    vorn::RecordPage& page = worker.Page();
    std::vector<vorn::RecordField> fields(static_cast<std::size_t>(width));
    for (std::size_t col = 0; col < fields.size(); ++col) fields[col].Name = names_[col];
    page.SetFields(std::move(fields));
    block.bytes.reserve(block.raw.size() + block.raw.size() / 8);
    // Each record is written in the file's form as it is done: as the file holds it when the run
    // left its cells as read.
    vorn::RecordInFileForm inFileForm(delimiter, form_);

    vorn::RecordScanner scanner(block.lines, delimiter);
    std::string_view record, lineEnd;
    std::size_t line = 0, rawAt = 0;
    // The next line, and its line end as the file holds it.
    const auto next = [&] {
        int count = 0;
        scanner.Next(record, count);
        const std::size_t end = static_cast<std::size_t>(record.data() - block.lines.data()) + record.size();
        const std::size_t length = block.endLengths ? block.endLengths[line] : scanner.Position() - end;
        lineEnd = block.raw.substr(rawAt + record.size(), length);
        rawAt += record.size() + length;
        ++line;
    };
    if (i == 0) {
        next();  // the header line, never changed by a run
        if (!block.headerWritten) {
            block.bytes.append(record);
            block.bytes.append(lineEnd);
        }
    }
    FieldTexts values([&page](int col, std::string_view text) { page.SetValue(col, text); });
    block.end = worker.RunEach(
        block.records, block.rowBase, block.done,
        [&](int) {
            next();
            values.Restart();
            vorn::SplitFields(record, delimiter, values);
            // Cells the record does not reach are empty, as in a table read afresh.
            for (int col = values.Fields(); col < width; ++col) page.SetValue(col, std::string_view());
        },
        [&] {
            inFileForm.Append(block.bytes, record, lineEnd, block.firstIndex + static_cast<long>(line) - 1,
                              static_cast<std::size_t>(width),
                              [&page](std::size_t col) { return std::string_view(page.Value(static_cast<int>(col))); });
        },
        // The record as the file holds it, and not as the run left it.
        [&, name = [this](int col) -> std::string_view { return names_[static_cast<std::size_t>(col)]; }](int) {
            block.bytes.append(record);
            block.bytes.append(lineEnd);
            std::vector<std::string> cells(static_cast<std::size_t>(width));
            FieldTexts asRead([&cells](int col, std::string_view text) {
                if (col < static_cast<int>(cells.size())) cells[static_cast<std::size_t>(col)] = text;
            });
            vorn::SplitFields(record, delimiter, asRead);
            const auto cell = [&cells](int col) -> std::string_view { return cells[static_cast<std::size_t>(col)]; };
            FailedRecords::AppendRow(block.failedRows, width, cell, FailedRecords::Width(width, name));
            ++block.failedCount;
        });
    if (failed_)
        FailedRecords::AppendRow(block.failedHeader, width,
                                 [this](int col) -> std::string_view { return names_[static_cast<std::size_t>(col)]; });
}

void ParallelBatch::RunRound(Round& round, bool writePartial, const vorn::ByteSink& sink, BlockEnd& end) {
    // The round's records and the lines that hold them.
    const std::size_t firstRecordLine = round.first ? 1 : 0;
    const std::size_t records = round.Lines() > firstRecordLine ? round.Lines() - firstRecordLine : 0;
    const std::size_t parts = std::max<std::size_t>(1, (records + chunkRecords_ - 1) / chunkRecords_);
    if (round.first) firstChunkText_.assign(round.LinesOf(0, std::min(round.Lines(), chunkRecords_ + 1)));
    std::vector<Block> blocks(parts);
    std::size_t from = firstRecordLine;
    for (std::size_t i = 0; i < parts; ++i) {
        Block& block = blocks[i];
        const std::size_t count = std::min(chunkRecords_, records - std::min(records, i * chunkRecords_));
        const std::size_t to = from + count;
        block.rowBase = round.rowBase + static_cast<long>(from - firstRecordLine);
        block.records = static_cast<int>(count);
        block.delimiter = delimiter_;
        if (round.first && i == 0) {
            block.lines = round.LinesOf(0, to);  // the header and its own second line
            block.raw = round.RawOf(0, to);
            block.endLengths = round.endLengths.data();
            block.headerWritten = written_;
        } else {
            block.prefix = round.prefix;
            block.lines = round.Lines() > from ? round.LinesOf(from, to) : std::string_view();
            block.raw = round.RawOf(from, to);
            block.endLengths = round.endLengths.data() + std::min(from, round.endLengths.size());
            block.firstIndex = block.rowBase + 1;
        }
        from = to;
    }

    if (RunRoundFromBytes(round, blocks, parts)) {
        if (round.first) firstChunkWidth_ = blocks[0].width;
        SendRound(blocks, parts, recorded_, writePartial, sink, end);
        return;
    }
    for (Block& block : blocks) block.bytes.clear();
    std::atomic<bool> readFailed{false};
    ReadGate gate([&] { WidenTo(blocks, parts, true); });
    gate.Expect(parts);
    {
        ThreadGroup group(parts);
        for (std::size_t i = 0; i < parts; ++i)
            group.Start(i, [&](std::size_t k) { WorkOn(blocks[k], k, writePartial, gate, readFailed); });
        group.JoinAll();
        group.RethrowFailure();
    }
    if (round.first) firstChunkWidth_ = blocks[0].width;
    SendRound(blocks, parts, recorded_, writePartial, sink, end);
}

// A round's blocks read straight from its bytes, as the blocks of a cut table are; false, with
// nothing run, when a block holds a quote the scan cannot account for or no record. Rows already
// written cannot be widened: a round is as wide as the widest row so far.
bool ParallelBatch::RunRoundFromBytes(Round& round, std::vector<Block>& blocks, std::size_t parts) {
    // The header's names, from the header line the round's prefix begins with.
    if (names_.empty()) {
        vorn::RecordScanner scanner(round.prefix, delimiter_);
        std::string_view header;
        int fields = 0;
        if (!scanner.Next(header, fields)) return false;
        names_.assign(static_cast<std::size_t>(std::max(fields, widest_)), std::string());
        FieldTexts texts([this](int col, std::string_view text) { names_[static_cast<std::size_t>(col)] = text; });
        vorn::SplitFields(header, delimiter_, texts);
        widest_ = std::max(widest_, fields);
    }
    std::atomic<bool> unsound{false};
    // The records each block holds by the round's lines, which its scan must find again.
    std::vector<int> expected(parts);
    for (std::size_t i = 0; i < parts; ++i) expected[i] = blocks[i].records;
    ReadGate gate([&] {
        if (unsound) return;
        for (std::size_t i = 0; i < parts; ++i) {
            widest_ = std::max(widest_, blocks[i].widest);
            blocks[i].width = widest_;
        }
        names_.resize(static_cast<std::size_t>(widest_));
    });
    gate.Expect(parts);
    {
        ThreadGroup group(parts);
        for (std::size_t t = 0; t < parts; ++t)
            group.Start(t, [&](std::size_t i) {
                Block& block = blocks[i];
                const bool leadsWithHeader = round.first && i == 0;
                try {
                    std::string_view header;
                    if (!ScanBlock(block, leadsWithHeader ? 0 : 1, delimiter_, header) || block.records <= 0 ||
                        block.records != expected[i])
                        unsound = true;
                } catch (...) {
                    unsound = true;
                    gate.ArriveAndWait();
                    throw;
                }
                gate.ArriveAndWait();
                if (unsound) return;
                StartBlock(*workers_[i]);
                RunBlock(block, leadsWithHeader ? 0 : 1, *workers_[i], delimiter_, block.width);
            });
        group.JoinAll();
        group.RethrowFailure();
    }
    if (unsound) return false;
    return true;
}

void ParallelBatch::WidenTo(std::vector<Block>& blocks, std::size_t parts, bool byChunk) {
    for (std::size_t i = 0; i < parts; ++i) {
        widest_ = std::max(widest_, blocks[i].table.ColCount());
        blocks[i].width = widest_;
    }
    if (!byChunk)
        for (std::size_t i = 0; i < parts; ++i) blocks[i].width = widest_;
}

// Each block is read, run and freed on one thread, so that its memory stays with that thread's
// allocator.
void ParallelBatch::WorkOn(Block& block, std::size_t i, bool writePartial, ReadGate& gate,
                           std::atomic<bool>& readFailed) {
    try {
        block.Read();
    } catch (...) {
        readFailed = true;
        gate.ArriveAndWait();
        throw;
    }
    gate.ArriveAndWait();
    if (readFailed) return;
    block.table.SetColCount(block.width);
    StartBlock(*workers_[i]);
    const auto cells = [&block](int row) {
        return [&block, row](int col) -> std::string_view { return block.table.Cell(col, row); };
    };
    block.end = workers_[i]->Run(block.table, block.records, block.rowBase, block.done, [&](int row) {
        FailedRecords::AppendRow(block.failedRows, block.table.ColCount(), cells(row),
                                 FailedRecords::Width(block.table.ColCount(), cells(0)));
        ++block.failedCount;
    });
    if (failed_) FailedRecords::AppendRow(block.failedHeader, block.table.ColCount(), cells(0));
    const bool completed = block.end == BlockEnd::Completed;
    if (completed || writePartial) {
        TableBlockWriter writer([&block](std::string_view bytes) { block.bytes.append(bytes); });
        if (block.headerWritten) writer.MarkHeaderWritten();
        if (block.keepPlain) writer.KeepPlain();
        if (completed || block.done > 0) writer.Write(block.table, completed ? block.records : block.done);
    }
    block.table = vorn::RecordTable(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    KeepFileForm(block);
}

void ParallelBatch::SendRound(std::vector<Block>& blocks, std::size_t parts,
                              std::vector<std::unique_ptr<RecordedOutput>>& outputs, bool writePartial,
                              const vorn::ByteSink& sink, BlockEnd& end) {
    SendRound(blocks.data(), parts, outputs.data(), writePartial, sink, end);
    for (const auto& output : outputs) output->Clear();
}

void ParallelBatch::SendRound(Block* blocks, std::size_t parts, std::unique_ptr<RecordedOutput>* outputs,
                              bool writePartial, const vorn::ByteSink& sink, BlockEnd& end) {
    std::size_t reached = 0;  // the blocks whose lines and bytes go out
    if (progress_) progress_->Wipe();
    while (reached < parts) {
        outputs[reached]->ReplayInto(terminal_);
        const BlockEnd blockEnd = blocks[reached++].end;
        if (blockEnd != BlockEnd::Completed) {
            end = blockEnd;
            break;
        }
    }
    for (std::size_t i = 0; i < parts; ++i) outputs[i]->Clear();
    if (end != BlockEnd::Completed && !writePartial) return;
    FlushOutput();
    for (std::size_t i = 0; i < reached; ++i) {
        if (failed_) failed_->Header(blocks[i].failedHeader);
        if (failed_ && blocks[i].failedCount > 0) {
            failed_->Add(blocks[i].failedRows, blocks[i].failedCount);
            if (progress_ && !alone_) progress_->AddFailed(blocks[i].failedCount);  // a worker alone counts its own
        }
        if (blocks[i].bytes.empty()) continue;
        Send(blocks[i].bytes, sink);
        written_ = true;
    }
    if (end != BlockEnd::Completed) return;
    std::size_t records = 0;
    for (std::size_t i = 0; i < parts; ++i) records += static_cast<std::size_t>(std::max(blocks[i].records, 0));
    finished_ += static_cast<long>(records);
    if (progress_) progress_->Done(finished_);
}

}  // namespace vornc
