// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One worker of a --table batch: its own calculator and interpreter over its own host, running the
// program once for each record of a block, each record edited on the record page before its run
// and written back after it, as Record > Edit and OK do in the window. Variables, the loop mark and
// the margins carry over from one record's run to the next, as between runs in the window.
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
    // then counts the records before it.
    BlockEnd Run(vorn::RecordTable& table, int records, long rowBase, int& done);

    int SyntaxErrors() const { return host_.SyntaxErrors(); }
    // The bar shown after each record, as row RowBase + its row; only for a worker on the main
    // thread, since the bar is not shared between threads.
    void ShowProgress(TableProgress& progress) { progress_ = &progress; }

private:
    const std::string& program_;
    ConsoleHost host_;
    ConsoleSession session_;
    TableProgress* progress_ = nullptr;
};

}  // namespace vornc
