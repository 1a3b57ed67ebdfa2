// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchWorker.h"

#include "documents/RecordPage.h"

namespace vornc {

BatchWorker::BatchWorker(const std::string& program, const std::string& programPath, char decimalSeparator,
                         bool answersFromStdin, ConsoleOutput& output)
    : program_(program), host_(output, decimalSeparator, answersFromStdin), session_(host_, programPath) {
    // Split and classified once for every record of the batch.
    session_.interpreter.Prepare(program_);
}

BlockEnd BatchWorker::Run(vorn::RecordTable& table, int records, long rowBase, int& done) {
    vorn::Interpreter& interpreter = session_.interpreter;
    for (done = 0; done < records; ++done) {
        const int row = done + 1;
        const long shownRow = rowBase + row;
        // A Ctrl+C between two short runs stops the batch as well as one during a long run.
        host_.ProcessMessages();
        if (interpreter.StopRequested) {
            host_.Output().Report("row " + std::to_string(shownRow) + ": stopped");
            return BlockEnd::Stopped;
        }
        table.SetCurrentCell(0, row);
        host_.Page().Edit(table);
        host_.SetRow(shownRow);
        const std::string status = interpreter.RunPrepared();
        if (interpreter.StopRequested) {
            host_.Output().Report("row " + std::to_string(shownRow) + ": stopped");
            return BlockEnd::Stopped;
        }
        if (!Succeeded(status)) {
            host_.ReportFailure(status);
            host_.Output().Report("row " + std::to_string(shownRow) + ": status: " + status);
            return BlockEnd::Failed;
        }
        // OK without the column fitting: widths are not part of the file.
        host_.Page().WriteBack(table);
        if (progress_) progress_->Done(shownRow);
    }
    return BlockEnd::Completed;
}

}  // namespace vornc
