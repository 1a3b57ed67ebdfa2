// vornc --record and --table: programs run over the records of a table file, with the record page
// filled and written back as Record > Edit and OK do in the window.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Commands.h"
#include "ConsoleSession.h"
#include "TableProgress.h"
#include "documents/RecordPage.h"
#include "documents/RecordTable.h"
#include "documents/TableFile.h"

namespace vornc {
namespace {

// The table as large as the file makes it, grown from the smallest table; gives the file's line count.
bool LoadTable(const std::string& path, vorn::RecordTable& table, int& lines) {
    try {
        lines = vorn::ReadTableFile(table, path);
        return true;
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return false;
    }
}

// With the table on stdout, PRINT lines go to stderr so that stdout holds the table file alone.
class BatchHost : public ConsoleHost {
public:
    BatchHost(bool printToStderr, TableProgress& progress)
        : printToStderr_(printToStderr), progress_(progress), sharesTerminal_(printToStderr || isatty(STDOUT_FILENO)) {}
    void InsertOutput(const std::string& text) override {
        // The bar leaves the line to a printed line that goes to its terminal.
        if (sharesTerminal_) progress_.Wipe();
        if (!printToStderr_) {
            ConsoleHost::InsertOutput(text);
            return;
        }
        std::string line = text;
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.replace(line.size() - 2, 2, "\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }

private:
    bool printToStderr_;
    TableProgress& progress_;
    bool sharesTerminal_;
};

bool WriteToStdout(const vorn::RecordTable& table) {
    bool failed = false;
    vorn::WriteTable(table, [&](std::string_view bytes) {
        if (!failed && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) failed = true;
    });
    if (std::fflush(stdout) != 0) failed = true;
    if (failed) std::perror("vornc: cannot write the table to stdout");
    return !failed;
}

}  // namespace

int RecordCommand(const std::string& tablePath, long row, const std::string& programPath) {
    std::string program;
    vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    int lines = 0;
    if (!LoadProgram(programPath, program) || !LoadTable(tablePath, table, lines)) return 2;
    if (row > table.RecordCount()) {
        std::fprintf(stderr, "vornc: %s has %d record(s); there is no record %ld\n", tablePath.c_str(),
                     table.RecordCount(), row);
        return 2;
    }

    ConsoleHost host;
    ConsoleSession session(host);
    table.SetCurrentCell(0, static_cast<int>(row));
    host.Page().Edit(table);
    const std::string status = session.interpreter.RunProgram(program);
    std::fflush(stdout);
    for (const vorn::RecordField& field : host.Page().Fields())
        std::fprintf(stderr, "%s=%s\n", field.Name.c_str(), field.Value.c_str());
    std::fprintf(stderr, "status: %s\n", status.c_str());
    return Succeeded(status) ? 0 : 1;
}

int TableCommand(const std::string& tablePath, const std::string& outputPath, const std::string& programPath,
                 bool quiet) {
    std::string program;
    vorn::RecordTable table(vorn::RecordTable::MinColCount, vorn::RecordTable::MinRowCount);
    int lines = 0;
    if (!LoadProgram(programPath, program) || !LoadTable(tablePath, table, lines)) return 2;

    // One calculator and one interpreter for the whole batch: variables, the loop mark and the
    // margins carry over from one record to the next, as between runs in the window.
    // The file's own records: a file of a header alone (or nothing) has none, although the table
    // keeps one empty record row.
    const int records = lines > 1 ? lines - 1 : 0;
    TableProgress progress(records, ProgressWanted(quiet));
    BatchHost host(outputPath.empty(), progress);
    ConsoleSession session(host);
    vorn::Interpreter& interpreter = session.interpreter;
    for (int row = 1; row <= records; ++row) {
        // A Ctrl+C between two short runs stops the batch as well as one during a long run.
        host.ProcessMessages();
        if (interpreter.StopRequested) {
            progress.Wipe();
            std::fprintf(stderr, "row %d: stopped\n", row);
            return 1;
        }
        table.SetCurrentCell(0, row);
        host.Page().Edit(table);
        const std::string status = interpreter.RunProgram(program);
        if (interpreter.StopRequested) {
            progress.Wipe();
            std::fflush(stdout);
            std::fprintf(stderr, "row %d: stopped\n", row);
            return 1;
        }
        if (!Succeeded(status)) {
            progress.Wipe();
            std::fflush(stdout);
            std::fprintf(stderr, "row %d: status: %s\n", row, status.c_str());
            return 1;
        }
        // OK without the column fitting: widths are not part of the file.
        host.Page().WriteBack(table);
        progress.Done(row);
    }
    progress.Wipe();
    std::fflush(stdout);

    if (outputPath.empty()) return WriteToStdout(table) ? 0 : 2;
    try {
        vorn::WriteTableFile(table, outputPath);
    } catch (const vorn::Exception& error) {
        std::fprintf(stderr, "vornc: %s\n", error.what());
        return 2;
    }
    return 0;
}

}  // namespace vornc
