// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One worker of a --table batch: its own calculator and interpreter over its own host, running the
// program once for each record of a block, each record edited on the record page before its run
// and written back after it, as Record > Edit and OK do in the window. Variables, the loop mark and
// the margins carry over from one record's run to the next, as between runs in the window.
#include <functional>
#include <string>

#include "ConsoleHost.h"
#include "ConsoleOutput.h"
#include "ConsoleSession.h"
#include "TableProgress.h"
#include "documents/RecordTable.h"

namespace vornc {

enum class BlockEnd { Completed, Failed, Stopped };

class BatchWorker {
public:
    // The program text and path must outlive the worker.
    BatchWorker(const std::string& program, const std::string& programPath, char decimalSeparator,
                bool answersFromStdin, ConsoleOutput& output);

    // Runs records 1 to Records of the table, in place; a record is shown as row RowBase + its row.
    // Stops at the first record whose run fails or is stopped, reporting it on the output; Done
    // then counts the records before it. With KeepGoing, a failed run is reported the same way, its
    // record is left as it was read and Failed(row) is told of it, and the next record runs.
    BlockEnd Run(vorn::RecordTable& table, int records, long rowBase, int& done,
                 const std::function<void(int)>& failed = {});
    // The same over records that Fill(row) puts on the record page before each run; Keep() takes
    // the page after each run that ended well, Failed(row) the record of one that failed.
    template <typename Fill, typename Keep, typename Failed>
    BlockEnd RunEach(int records, long rowBase, int& done, Fill&& fill, Keep&& keep, Failed&& failed);

    // A failed run no longer stops the records after it.
    void KeepGoing() { keepGoing_ = true; }
    bool KeepsGoing() const { return keepGoing_; }

    // Gives the next records a fresh calculator and interpreter, as a new worker has, so that what a
    // block of a batch gives does not depend on which worker ran which block before it.
    void StartAfresh();

    vorn::RecordPage& Page() { return host_.Page(); }
    // Where the lines printed and reported from now on go.
    void SetOutput(ConsoleOutput& output) { host_.SetOutput(output); }

    int SyntaxErrors() const { return host_.SyntaxErrors(); }
    // The bar shown after each record, as row RowBase + its row; only for a worker on the main
    // thread, since the bar is not shared between threads.
    void ShowProgress(TableProgress& progress) { progress_ = &progress; }

private:
    // Reports the stop or the failure of the record shown as row ShownRow; false when it ended well.
    // Without an outcome (between two runs): whether a stop has been asked for.
    bool EndedBadly(const vorn::RunOutcome* outcome, long shownRow, BlockEnd& end);

    const std::string& program_;
    const std::string& programPath_;
    ConsoleHost host_;
    std::unique_ptr<ConsoleSession> session_;
    bool ranSinceFresh_ = false;
    bool keepGoing_ = false;
    TableProgress* progress_ = nullptr;
};

template <typename Fill, typename Keep, typename Failed>
BlockEnd BatchWorker::RunEach(int records, long rowBase, int& done, Fill&& fill, Keep&& keep, Failed&& failed) {
    vorn::Interpreter& interpreter = session_->interpreter;
    ranSinceFresh_ = true;
    BlockEnd end = BlockEnd::Completed;
    for (done = 0; done < records; ++done) {
        const int row = done + 1;
        const long shownRow = rowBase + row;
        // A Ctrl+C between two short runs stops the batch as well as one during a long run.
        host_.ProcessMessages();
        if (EndedBadly(nullptr, shownRow, end)) return end;
        fill(row);
        host_.SetRow(shownRow);
        const vorn::RunOutcome outcome = interpreter.RunPrepared();
        if (EndedBadly(&outcome, shownRow, end)) {
            if (!keepGoing_ || end != BlockEnd::Failed) return end;
            end = BlockEnd::Completed;
            failed(row);
            if (progress_) progress_->AddFailed(1);
        } else {
            keep();
        }
        if (progress_) progress_->Done(shownRow);
    }
    return end;
}

}  // namespace vornc
