// SPDX-License-Identifier: GPL-3.0-or-later
// The memory a table costs the window: opens FILE as `vorn FILE` does (the window shown, the grid
// painted, the events handled) and prints the resident bytes before and after, the peak, and the
// bytes per byte of the file they come to. "table" reads the file into a record table alone, without
// Qt's widgets, as the yardstick of what the cells themselves take. "edit" opens a copy of FILE in the
// window, then edits a cell, sorts by a column, saves, deletes a column and inserts one, and prints the resident bytes after each.
// Usage: bench_app_table_memory_probe window|table|edit FILE; bench/app/table_memory.sh runs it.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "ScriptedDialogsForBench.h"
#include "database_page/DatabasePage.h"
#include "table_grid/RecordTableModel.h"
#include "documents/RecordTable.h"
#include "documents/TableFile.h"
#include "main_window/MainWindow.h"

namespace {

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long StatusBytes(const char* Name)
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::size_t Length = std::strlen(Name);
    while (std::getline(Status, Line))
        if (Line.compare(0, Length, Name) == 0 && Line.size() > Length && Line[Length] == ':')
            return std::stoll(Line.substr(Length + 1)) * 1024;
    return -1;
}

// Peak from here on: the kernel's high-water mark is reset.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool Edit = argc == 3 && std::strcmp(argv[1], "edit") == 0;
    if (argc != 3 || (std::strcmp(argv[1], "window") != 0 && std::strcmp(argv[1], "table") != 0 && !Edit)) {
        std::fprintf(stderr, "usage: bench_app_table_memory_probe window|table|edit FILE\n");
        return 2;
    }
    const bool Window = std::strcmp(argv[1], "window") == 0 || Edit;
    QString Path = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QTemporaryDir Folder;  // the copy that "edit" saves over
    if (Edit) {
        const QString Copy = Folder.filePath(QStringLiteral("table.csv"));
        if (!QFile::copy(Path, Copy))
            return 1;
        Path = Copy;
    }
    const double FileBytes = static_cast<double>(QFileInfo(Path).size());
    QApplication Application(argc, argv);
    std::unique_ptr<TMainWindow> Shown;
    std::unique_ptr<vorn::RecordTable> Table;
    if (Window) {
        TMainWindow::TOptions Options;
        Options.Dialogs = std::make_unique<TBenchDialogs>();
        Shown = std::make_unique<TMainWindow>(std::move(Options));
        Shown->show();
        if (!QTest::qWaitForWindowExposed(Shown.get()))
            return 1;
        QTest::qWait(50);
    }
    const long long Before = StatusBytes("VmRSS");
    ResetPeak();
    if (Window) {
        Shown->OpenFile(Path);
        QTest::qWait(200);  // painted, every queued event handled
    } else {
        Table = std::make_unique<vorn::RecordTable>();
        Table->KeepFileExtent();
        vorn::ReadTableFile(*Table, QFile::encodeName(Path).toStdString());
    }
    const long long After = StatusBytes("VmRSS");
    const long long Peak = StatusBytes("VmHWM");
    if (Edit) {
        auto* Page = Shown->findChild<TDatabasePage*>();
        auto& Model = Page->findChild<TRecordTableModel*>() ? *Page->findChild<TRecordTableModel*>()
                                                             : *Shown->findChild<TRecordTableModel*>();
        const auto Step = [&](const char* Name) {
            QTest::qWait(100);
            std::printf("after %s: resident %.2f bytes per byte, peak %.2f\n", Name,
                        static_cast<double>(StatusBytes("VmRSS") - Before) / FileBytes,
                        static_cast<double>(StatusBytes("VmHWM") - Before) / FileBytes);
        };
        Model.Edits().SetCell(1, 1, "edited");
        Step("an edit");
        Model.Edits().SortByColumn(1);
        Step("a sort");
        Page->SaveTable();
        Step("a save");
        Page->DeleteColumn();
        Step("a column deleted");
        Page->InsertColumn();
        Step("a column inserted");
    }
    std::printf("file %.0f bytes; resident before %lld, after %lld, peak %lld\n", FileBytes, Before, After, Peak);
    std::printf("settled %.2f bytes per byte, peak %.2f\n", static_cast<double>(After - Before) / FileBytes,
                static_cast<double>(Peak - Before) / FileBytes);
    std::fflush(stdout);
    std::_Exit(0);
}
