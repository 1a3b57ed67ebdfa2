// SPDX-License-Identifier: GPL-3.0-or-later
// The Database page with a long table: File > Open of 100,000 records of 10 fields against the core
// reader alone, a sort by header click, and scrolling, each with the grid painted as the user sees it.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <random>
#include <string>

#include "main_window/MainWindow.h"
#include "table_grid/DatabaseGrid.h"
#include "documents/TableFile.h"

namespace {

constexpr int Records = 100000;
constexpr int Fields = 10;

// Names, prices, dates, words and codes of mixed lengths, in no order.
QByteArray TableFileBytes()
{
    std::mt19937 Random(20261222);
    std::uniform_int_distribution<int> Number(0, 999999);
    const char* Words[] = {"apple", "pear", "quince", "fig", "plum", "cherry", "mango", "kiwi", "lime", "date"};
    std::string Text = "id,name,price,count,date,code,note,city,weight,flag\r\n";
    for (int Record = 0; Record < Records; ++Record) {
        Text += std::to_string(Record + 1) + ',' + Words[Number(Random) % 10] + ' ' + Words[Number(Random) % 10] + ',';
        Text += std::to_string(Number(Random) / 100) + '.' + std::to_string(Number(Random) % 100) + ',';
        Text += std::to_string(Number(Random) % 500) + ",2026-" + std::to_string(1 + Number(Random) % 12) + '-'
                + std::to_string(1 + Number(Random) % 28) + ',';
        Text += 'K' + std::to_string(Number(Random)) + ",\"" + Words[Number(Random) % 10] + ", fresh\",";
        Text += std::string(Words[Number(Random) % 10]) + "ville," + std::to_string(Number(Random) % 1000) + ','
                + (Number(Random) % 2 ? "yes" : "no") + "\r\n";
    }
    return QByteArray::fromStdString(Text);
}

class TFixedFileDialogs final : public TDialogs {
public:
    QString Path;
    std::optional<QString> OpenFile(QWidget*, const TFileDialogSettings&) override { return Path; }
    std::optional<QString> SaveFile(QWidget*, const TFileDialogSettings&) override { return std::nullopt; }
    bool Confirm(QWidget*, const QString&) override { return false; }
    TChoice ConfirmOrCancel(QWidget*, const QString&) override { return TChoice::No; }
    TChoice AskToSaveChanges(QWidget*, const QString&) override { return TChoice::No; }
    std::optional<QString> InputBox(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void ShowMessage(QWidget*, const QString&) override {}
    void ShowError(QWidget*, const QString& Text) override { qFatal("%s", qPrintable(Text)); }
    std::optional<QString> CalculatorInput(QWidget*, const QString&, const TInputRefusal&) override {
        return QStringLiteral("1");
    }
};

// One window for every benchmark, with the table file written once.
struct TBenchWindow {
    TBenchWindow()
    {
        Path = Folder.filePath(QStringLiteral("records.csv"));
        QFile File(Path);
        File.open(QIODevice::WriteOnly);
        File.write(TableFileBytes());
        File.close();
        auto Dialogs = std::make_unique<TFixedFileDialogs>();
        Dialogs->Path = Path;
        TMainWindow::TOptions Options;
        Options.Dialogs = std::move(Dialogs);
        Options.ExecutablePath = Folder.filePath(QStringLiteral("vorn"));
        Window = std::make_unique<TMainWindow>(std::move(Options));
        Window->show();
        QCoreApplication::processEvents();
    }

    TDatabaseGrid& Grid() { return *Window->findChild<TDatabaseGrid*>(); }

    // Drawn now, as the next paint event would draw it.
    void Paint()
    {
        Grid().viewport()->repaint();
        Grid().horizontalHeader()->viewport()->repaint();
    }

    void Open()
    {
        Window->findChild<QAction*>(QStringLiteral("openTableAction"))->trigger();
        Paint();
    }

    QTemporaryDir Folder;
    QString Path;
    std::unique_ptr<TMainWindow> Window;
};

TBenchWindow& Bench()
{
    static TBenchWindow Window;
    return Window;
}

// The core reader alone, into an empty table: the yardstick for File > Open.
void BM_ReadTableFileAlone(benchmark::State& State)
{
    const std::string Path = QFile::encodeName(Bench().Path).toStdString();
    for (auto _ : State) {
        // Freeing the table read last is not part of reading, as emptying the window's table before
        // an Open is not part of the Open below.
        State.PauseTiming();
        auto Table = std::make_unique<vorn::RecordTable>();
        State.ResumeTiming();
        vorn::ReadTableFile(*Table, Path);
        benchmark::DoNotOptimize(Table->RowCount());
        State.PauseTiming();
        Table.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_ReadTableFileAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// File > Open into the window's emptied table: reading, fitting the columns in the grid's font, and
// painting the grid.
void BM_OpenAndShowInTheWindow(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    for (auto _ : State) {
        State.PauseTiming();
        Window.Grid().Table().EmptyTable();
        Window.Paint();
        State.ResumeTiming();
        Window.Open();
    }
    State.counters["records"] = Window.Grid().Table().RecordCount();
}
BENCHMARK(BM_OpenAndShowInTheWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The part of File > Open that the core reader does not do: fitting the columns in the grid's font.
void BM_FitColumnWidths(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    if (Window.Grid().Table().RecordCount() < Records)
        Window.Open();
    for (auto _ : State)
        Window.Grid().FitColumnWidths();
}
BENCHMARK(BM_FitColumnWidths)->Unit(benchmark::kMillisecond);

// Painting the grid and its header once, at the top of the long table.
void BM_PaintTheGrid(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    if (Window.Grid().Table().RecordCount() < Records)
        Window.Open();
    Window.Grid().verticalScrollBar()->setValue(0);
    for (auto _ : State)
        Window.Paint();
}
BENCHMARK(BM_PaintTheGrid)->Unit(benchmark::kMicrosecond);

// A click on a header cell: the sort of 100,000 records and the grid painted again.
void BM_SortByHeaderClick(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    if (Window.Grid().Table().RecordCount() < Records)
        Window.Open();
    QHeaderView* Header = Window.Grid().horizontalHeader();
    int Column = 0;
    for (auto _ : State) {
        Column = (Column + 1) % Fields;  // a new column every time: a full sort, never a flip of a sorted one
        Window.Grid().scrollTo(Window.Grid().model()->index(0, Column));
        const QPoint At(Header->sectionViewportPosition(Column) + Header->sectionSize(Column) / 2,
                        Header->height() / 2);
        QTest::mouseClick(Header->viewport(), Qt::LeftButton, {}, At);
        Window.Paint();
    }
}
BENCHMARK(BM_SortByHeaderClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Page Down through the long table, each page painted.
void BM_ScrollOnePage(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    if (Window.Grid().Table().RecordCount() < Records)
        Window.Open();
    QScrollBar* Bar = Window.Grid().verticalScrollBar();
    for (auto _ : State) {
        Bar->setValue(Bar->value() + Bar->pageStep() >= Bar->maximum() ? 0 : Bar->value() + Bar->pageStep());
        Window.Paint();
    }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMicrosecond);

// A jump from the top to the end of the table and back, as dragging the scroll bar's thumb does.
void BM_JumpToTheEnd(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    if (Window.Grid().Table().RecordCount() < Records)
        Window.Open();
    QScrollBar* Bar = Window.Grid().verticalScrollBar();
    for (auto _ : State) {
        Bar->setValue(Bar->value() == Bar->maximum() ? 0 : Bar->maximum());
        Window.Paint();
    }
}
BENCHMARK(BM_JumpToTheEnd)->Unit(benchmark::kMicrosecond);

// The Insert key and then the Delete key on a record in the middle of the long table.
void BM_InsertAndDeleteKeys(benchmark::State& State)
{
    TBenchWindow& Window = Bench();
    if (Window.Grid().Table().RecordCount() < Records)
        Window.Open();
    TDatabaseGrid& Grid = Window.Grid();
    Grid.setFocus();
    Grid.Table().SetCurrentCell(0, Records / 2);
    for (auto _ : State) {
        QTest::keyClick(&Grid, Qt::Key_Insert);
        Window.Paint();
        QTest::keyClick(&Grid, Qt::Key_Delete);
        Window.Paint();
    }
}
BENCHMARK(BM_InsertAndDeleteKeys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench().Window.reset();
    return 0;
}
