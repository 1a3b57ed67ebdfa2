// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --table over several workers. A whole table file is cut into blocks of whole records by a count
// of its quotes, and each worker reads its block's records straight from the file's bytes onto its
// record page and lays its records' bytes out itself; when a block finds a quote that the count
// cannot account for, the table is read the general way below. There, the table's lines are read a
// round at a time (the whole table in one round, or a bounded number of records when streamed);
// each round's records are split into contiguous blocks, one per worker. Every worker reads its
// block by the table reader's own rules (its text led by the header line and the table's second
// line, as one worker's chunks are, and split with the delimiter the table decided once), runs the
// program for each record with its own calculator and interpreter, and writes its records' bytes.
// The lines the workers printed or reported then go out in record order, up to the first record
// that failed or was stopped, and so do the bytes of the table: the outcome is that of one worker
// for programs whose records do not depend on each other.
#include <sys/types.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "BatchWorker.h"
#include "ConsoleOutput.h"
#include "Options.h"
#include "TableProgress.h"
#include "documents/TableDelimiter.h"
#include "documents/TableFile.h"
#include "documents/TableLineReader.h"

namespace vornc {

class FailedRecords;
class ReadGate;
class TableBytes;
class TableWindow;

class ParallelBatch {
public:
    ParallelBatch(const Options& options, const std::string& program, bool printsToStderr);
    ~ParallelBatch();

    // Reads the table from the file descriptor (Name for messages), at most RoundRecords records per
    // round (0: all). The table's bytes go to Sink, the header line first, after each round; with
    // WritePartial false they go only once every run has ended well, and with it true the records
    // before a failing one go too. Raises EFileError when the table cannot be read.
    BlockEnd Run(int fd, const std::string& name, long roundRecords, bool writePartial, const vorn::ByteSink& sink);

    int SyntaxErrors() const;
    // A failed run no longer stops the batch: its record goes out as it was read, and to Failed, in
    // record order with the rest.
    void KeepGoing(FailedRecords& failed);
    // The records of the rounds so far that went out.
    long Finished() const { return finished_; }
    // The bar shown after each round, once its lines are out (rounds run one after the other, so one
    // thread at a time draws it); a worker alone draws it after each record and writes its lines at
    // once.
    void ShowProgress(TableProgress& progress);

private:
    struct Round;
    struct Block;
    void StartBlock(BatchWorker& worker);
    // The whole table cut by its quotes; false, with nothing run, when the cut is unsound.
    bool RunSplit(const TableBytes& bytes, bool writePartial, const vorn::ByteSink& sink, BlockEnd& end);
    bool ScanBlock(Block& block, std::size_t i, char delimiter, std::string_view& headerRecord);
    void RunBlock(Block& block, std::size_t i, BatchWorker& worker, char delimiter, int width);
    // The header line, for a table whose records wrote none (a failure at the first, or none at all).
    void WriteHeaderAlone(long roundRecords, const std::string& prefix, bool writePartial, BlockEnd end,
                          const vorn::ByteSink& sink);
    // Where the windows stopped: the bytes from the table's start whose records went out, and their
    // records.
    struct Resume {
        off_t offset = 0;
        long rowBase = 0;
    };
    // A bounded round at a time, a regular file's windows first.
    void RunStreamed(int fd, const std::string& name, long roundRecords, bool writePartial,
                     const vorn::ByteSink& sink, std::string& prefix, BlockEnd& end);
    // A regular file a window at a time, each cut into the blocks a streamed round has and run as
    // the blocks of a cut table; false, with Resume where the rest must stream, when a window
    // cannot be cut.
    bool RunWindows(int fd, const std::string& name, off_t start, long roundRecords, bool writePartial,
                    const vorn::ByteSink& sink, std::string& prefix, BlockEnd& end, Resume& resume);
    struct WindowRun;
    enum class WindowState { Ready, Ended, Unfit };
    // The window at At (from the start of the file), its blocks laid out in Run.
    WindowState PrepareWindow(TableWindow& window, off_t at, bool first, long rowBase, long roundRecords,
                              std::string& prefix, WindowRun& run);
    void RunWindow(WindowRun& run);
    void SendWindow(WindowRun& run, bool writePartial, const vorn::ByteSink& sink, BlockEnd& end);
    // The table's first window: its form, its header's names, the lines a streamed table's first
    // round and first chunk hold. UsedEnd: where the window's blocks end.
    void NoteFirstWindow(std::string_view text, std::size_t lines, std::size_t usedEnd, std::size_t roundRecords,
                         std::string& prefix);
    void RunRound(Round& round, bool writePartial, const vorn::ByteSink& sink, BlockEnd& end);
    bool RunRoundFromBytes(Round& round, std::vector<Block>& blocks, std::size_t parts);
    void RunWholeTable(std::string_view whole, std::string& prefix, bool writePartial, const vorn::ByteSink& sink,
                       BlockEnd& end);
    // The file's form and its header line, from the table's first records (Head) and its text.
    void NoteFileForm(vorn::TableLineReader::PieceSource head, std::string_view text);
    // The table's bytes to the sink, its first records checked to read back with its delimiter.
    void Send(std::string_view bytes, const vorn::ByteSink& sink);
    void DecideHead(const vorn::ByteSink& sink);
    std::string InVornForm(std::string_view bytes) const;
    // A block's bytes turned into the file's form, on the thread that ran it.
    void KeepFileForm(Block& block);
    // ByChunk: each block as wide as the widest row up to its end, as one worker's chunks are.
    void WidenTo(std::vector<Block>& blocks, std::size_t parts, bool byChunk);
    void WorkOn(Block& block, std::size_t i, bool writePartial, ReadGate& gate, std::atomic<bool>& readFailed);
    // The lines of OUTPUTS[i] belong to block i.
    void SendRound(std::vector<Block>& blocks, std::size_t parts, std::vector<std::unique_ptr<RecordedOutput>>& outputs,
                   bool writePartial, const vorn::ByteSink& sink, BlockEnd& end);
    void SendRound(Block* blocks, std::size_t parts, std::unique_ptr<RecordedOutput>* outputs, bool writePartial,
                   const vorn::ByteSink& sink, BlockEnd& end);

    TerminalOutput terminal_;
    std::vector<std::unique_ptr<RecordedOutput>> recorded_;
    std::vector<std::unique_ptr<BatchWorker>> workers_;
    int widest_;
    std::vector<std::string> names_;  // the header's fields, as many as the widest row has
    vorn::TableExtent extent_;         // a piece of a larger table decides its delimiter on its own
    char delimiter_ = ',';             // the table's, decided once in its first records
    vorn::TableFileForm form_;         // the file's, which every block's bytes are written in
    std::string headerLine_;           // its header line as the file holds it
    std::string head_;                 // the first records written, held until checked
    bool headDecided_ = false;
    std::string textTail_;             // from a Ctrl+Z that ended the text on, written after it
    bool vornForm_ = false;            // written Vorn's own way, as they did not read back
    // A streamed round's blocks are the chunks one worker streams: the same records, as wide and in
    // the same form.
    std::size_t chunkRecords_ = 1;
    int firstChunkWidth_ = 0;  // a streamed table's header line is as wide as its first chunk
    std::string firstChunkText_;  // and is read from its first chunk's lines, as one worker reads it
    TableProgress* progress_ = nullptr;
    bool printsToStderr_ = false;
    std::unique_ptr<ConsoleOutput> alone_;  // the lines of a worker alone, out at once
    FailedRecords* failed_ = nullptr;
    long finished_ = 0;  // the records of the rounds so far that ended well
    bool written_;  // the header line is out (or left out, for a later part)
};

}  // namespace vornc
