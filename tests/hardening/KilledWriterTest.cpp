// SPDX-License-Identifier: GPL-3.0-or-later
// A writer killed in the middle of a save: the file holds either the old bytes or the new ones,
// complete, never a part of either, and no temporary file is left beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FaultFolder.h"
#include "documents/ProgramFile.h"
#include "documents/TableFile.h"

namespace vorn::hardening {
namespace {

bool HasTemporaryFile(const FaultFolder& Folder, const std::string& Kept) {
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
        if (entry.path().filename() != Kept) return true;
    return false;
}

struct KillOutcome {
    int KilledMidSave = 0;  // the old file was still there when the writer died
    int Finished = 0;       // the new file was complete
};

// Starts a child that saves with Save, kills it a while after the save began, and checks the
// folder: the file with the old bytes or the new bytes, nothing else.
KillOutcome KillWriters(const std::function<void(const std::string&)>& Save, const std::string& OldBytes,
                        const std::string& NewBytes) {
    KillOutcome outcome;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        FaultFolder folder("vorn-killed");
        const std::string path = folder.Write("doc", OldBytes);
        int started[2];
        if (::pipe(started) != 0) throw std::runtime_error("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(started[0]);
            ::close(started[1]);  // the parent's read ends: the save begins now
            Save(path);
            ::_exit(0);
        }
        ::close(started[1]);
        char ignored;
        while (::read(started[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(round * round * 500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string now = ReadBytes(path);
        if (now == OldBytes) ++outcome.KilledMidSave;
        else if (now == NewBytes) ++outcome.Finished;
        else ADD_FAILURE() << "the file holds " << now.size() << " bytes, neither the old nor the new content";
        EXPECT_FALSE(HasTemporaryFile(folder, "doc")) << "left behind: " << folder.Listing();
    }
    return outcome;
}

TEST(KilledWriterTest, AKilledTableSaveLeavesTheOldFileOrTheNewOne) {
    RecordTable table(4, 400000);
    for (int row = 0; row < table.RowCount(); ++row) {
        table.SetCell(0, row, "record " + std::to_string(row));
        table.SetCell(2, row, "a, quoted cell");
    }
    RecordTable old(2, 3);
    old.SetCell(0, 1, "the user's data");
    const KillOutcome outcome = KillWriters([&](const std::string& Path) { WriteTableFile(table, Path); },
                                            TableFileText(old), TableFileText(table));
    EXPECT_GT(outcome.KilledMidSave, 0) << "no kill hit a save under way";
}

TEST(KilledWriterTest, AKilledProgramSaveLeavesTheOldFileOrTheNewOne) {
    const std::vector<std::string> lines(1000000, "n := n + 1 // the new program");
    const KillOutcome outcome =
        KillWriters([&](const std::string& Path) { WriteProgramFile(Path, lines); }, "print 1\r\n", JoinProgramLines(lines));
    EXPECT_GT(outcome.KilledMidSave, 0) << "no kill hit a save under way";
}

}  // namespace
}  // namespace vorn::hardening
