// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchWorker.h"

#include "documents/RecordPage.h"

namespace vornc {

BatchWorker::BatchWorker(const std::string& program, const std::string& programPath, char decimalSeparator,
                         bool answersFromStdin, ConsoleOutput& output)
    : program_(program),
      programPath_(programPath),
      host_(output, decimalSeparator, answersFromStdin),
      session_(std::make_unique<ConsoleSession>(host_, programPath_)) {
    // Split and classified once for every record of the batch.
    session_->interpreter.Prepare(program_);
}

void BatchWorker::StartAfresh() {
    if (!ranSinceFresh_) return;
    ranSinceFresh_ = false;
    session_.reset();  // the host forgets the old interpreter before it learns the new one
    session_ = std::make_unique<ConsoleSession>(host_, programPath_);
    session_->interpreter.Prepare(program_);
}

BlockEnd BatchWorker::Run(vorn::RecordTable& table, int records, long rowBase, int& done,
                          const std::function<void(int)>& failed) {
    return RunEach(
        records, rowBase, done,
        [&](int row) {
            table.SetCurrentCell(0, row);
            host_.Page().Edit(table);
        },
        // OK without the column fitting: widths are not part of the file.
        [&] { host_.Page().WriteBack(table); },
        // The record was never written back: the table holds it as it was read.
        [&](int row) {
            if (failed) failed(row);
        });
}

bool BatchWorker::EndedBadly(const vorn::RunOutcome* outcome, long shownRow, BlockEnd& end) {
    if (outcome ? outcome->stopped : host_.StopAsked()) {
        host_.Output().Report("row " + std::to_string(shownRow) + ": stopped");
        end = BlockEnd::Stopped;
        return true;
    }
    if (outcome && outcome->Failed()) {
        host_.ReportFailure(*outcome);
        host_.Output().Report("row " + std::to_string(shownRow) + ": status: " + outcome->message);
        end = BlockEnd::Failed;
        return true;
    }
    return false;
}

}  // namespace vornc
