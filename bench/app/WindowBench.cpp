// SPDX-License-Identifier: GPL-3.0-or-later
// The window's costs beside their baselines: start-up to the first shown window against an empty
// Qt main window, a long run from the window against the same run with a bare host (the console
// runner's way: no message processing), and typing into a program of 100,000 lines.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>

#include "main_window/MainWindow.h"
#include "platform/FontSetup.h"
#include "ScriptedDialogsForBench.h"
#include "interpreter/Interpreter.h"
#include "editor/CodeEditor.h"

namespace {

// 1 + 2 x 5,000,000 = 10^7 + 1 executed lines.
const char* const LongRun = "label top\ninc n\nif n < 5000000 then top\n";

// Only builds a path inside the temporary folder; no file is created there.
QString ExecutableIn(const QTemporaryDir& Folder) { return Folder.path() + QStringLiteral("/vorn"); }

// The Program page's editor, found by its name as a test finds it.
TCodeEditor& Editor(TMainWindow& Window) { return *Window.findChild<TCodeEditor*>(QStringLiteral("editor")); }

// Both widgets are looked up by object name and used unchecked, so renaming "pages" or
// "programPage" in the window breaks this helper.
void ShowProgramPage(TMainWindow& Window) {
    Window.findChild<QTabWidget*>(QStringLiteral("pages"))
        ->setCurrentWidget(Window.findChild<QWidget*>(QStringLiteral("programPage")));
}

// The caller keeps ownership of the folder and must let it outlive the window. Each benchmark here
// declares the folder first, so at scope end the window, which still writes its INI file while
// closing, is destroyed before the folder is removed.
std::unique_ptr<TMainWindow> MakeWindow(const QTemporaryDir& Folder) {
    TMainWindow::TOptions options;
    options.Dialogs = std::make_unique<TBenchDialogs>();
    options.ExecutablePath = ExecutableIn(Folder);
    return std::make_unique<TMainWindow>(std::move(options));
}

void BM_StartupEmptyMainWindow(benchmark::State& State) {
    for (auto _ : State) {
        QMainWindow window;
        window.resize(526, 485);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) State.SkipWithError("not exposed");
    }
}
BENCHMARK(BM_StartupEmptyMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartupVornWindow(benchmark::State& State) {
    QTemporaryDir folder;
    for (auto _ : State) {
        // Inside the timed loop, so that font loading counts as part of start-up.
        LoadWindowFonts();
        auto window = MakeWindow(folder);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) State.SkipWithError("not exposed");
        State.PauseTiming();
        window.reset();  // writes the INI file: shutdown, not start-up
        State.ResumeTiming();
    }
}
BENCHMARK(BM_StartupVornWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The console runner's host: nothing to show, no messages to process.
class TBareHost final : public vorn::InterpreterHost {
public:
    void InsertOutputLine(std::string_view) override {}
    // A fixed answer, so a program that asks for input would go on instead of waiting.
    std::string AskInput(const std::string&) override { return "1"; }
    // No record rows, which matches the empty names and values returned below.
    int RecordRowCount() const override { return 0; }
    std::string_view RecordName(int) const override { return {}; }
    std::string_view RecordValue(int) const override { return {}; }
    void SetRecordValue(int, std::string_view) override {}
    // Doing nothing here is what makes this the baseline: the run from the window is compared with
    // one that spends no time on messages.
    void ProcessMessages() override {}
    char DecimalSeparator() const override { return '.'; }
};

void BM_LongRunBareHost(benchmark::State& State) {
    vorn::TkwCalc calc;
    TBareHost host;
    vorn::Interpreter interpreter(calc, host);
    for (auto _ : State) {
        // The calculator outlives the iteration, so the counter has to go back to 0. Left at
        // 5,000,000, the next run would increment it to 5,000,001, fail the test at once and end
        // after 3 lines instead of 10^7 + 1.
        calc.SetVariable("N", 0);
        if (interpreter.RunProgram(LongRun).Status() != "ready") State.SkipWithError("run failed");
    }
    // An iteration-invariant rate multiplies the value by the iteration count and divides by the
    // measured time: one run of 500 ms gives 1e7 / 0.5 = 2e7 lines per second. The single extra
    // line of the program is ignored.
    State.counters["lines/s"] = benchmark::Counter(1e7, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LongRunBareHost)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LongRunFromWindow(benchmark::State& State) {
    QTemporaryDir folder;
    auto window = MakeWindow(folder);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) State.SkipWithError("not exposed");
    // Trimming drops the final newline, which would otherwise show up in the editor as an empty
    // fourth line.
    Editor(*window).setPlainText(QString::fromLatin1(LongRun).trimmed());
    for (auto _ : State) {
        window->Calculator().SetVariable("N", 0);
        // The status is read straight after this call, so the timing relies on the action
        // returning only when the run has ended.
        window->findChild<QAction*>(QStringLiteral("runProgramAction"))->trigger();
        if (window->StatusText() != QStringLiteral("ready")) State.SkipWithError("run failed");
    }
    State.counters["lines/s"] = benchmark::Counter(1e7, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LongRunFromWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// One key typed in the middle of a program, through the editor's key handling, the highlighter and a
// repaint.
void TypeInto(benchmark::State& State, int Lines) {
    QTemporaryDir folder;
    auto window = MakeWindow(folder);
    ShowProgramPage(*window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) State.SkipWithError("not exposed");
    QStringList program;
    for (int i = 0; i < Lines; ++i)
        program << (i % 3 ? QStringLiteral("x := x+%1 // step").arg(i) : QStringLiteral("if x > %1 then top").arg(i));
    Editor(*window).SetLines(program);
    // Lets work queued by showing the window and filling the editor finish before the clock
    // starts.
    QApplication::processEvents();
    // Block numbers count from 0, so 100 lines put the caret at the start of block 50, with as
    // much text after it as before.
    QTextCursor cursor(Editor(*window).document()->findBlockByNumber(Lines / 2));
    Editor(*window).setTextCursor(cursor);
    Editor(*window).setFocus();
    for (auto _ : State) {
        // The letter is typed and then taken back, so every iteration starts from the same text
        // and caret. Each key is followed by repaint(), which draws at once; update() would only
        // queue the drawing and could merge it with the next.
        QTest::keyClick(&Editor(*window), Qt::Key_A);
        Editor(*window).viewport()->repaint();
        QTest::keyClick(&Editor(*window), Qt::Key_Backspace);
        Editor(*window).viewport()->repaint();
    }
    // Two keys per iteration, so the reported items per second are keystrokes per second, each
    // with its repaint.
    State.SetItemsProcessed(2 * State.iterations());
}

// Loading a program of 100,000 lines into the editor, highlighted and shown.
void BM_LoadInto100000Lines(benchmark::State& State) {
    QTemporaryDir folder;
    auto window = MakeWindow(folder);
    ShowProgramPage(*window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) State.SkipWithError("not exposed");
    QStringList program;
    for (int i = 0; i < 100000; ++i) program << QStringLiteral("x := x+%1 // step").arg(i);
    for (auto _ : State) {
        Editor(*window).SetLines(program);
        Editor(*window).viewport()->repaint();
        // Emptying the editor is kept off the clock, and it makes a further iteration load into a
        // one-line editor rather than replace 100,000 lines.
        State.PauseTiming();
        Editor(*window).ClearToOneLine();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_LoadInto100000Lines)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// The one edit that is not local: "/*" typed on the first line turns every following line into a
// comment, and each is highlighted anew.
void BM_OpeningACommentAbove100000Lines(benchmark::State& State) {
    QTemporaryDir folder;
    auto window = MakeWindow(folder);
    ShowProgramPage(*window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) State.SkipWithError("not exposed");
    QStringList program;
    for (int i = 0; i < 100000; ++i) program << QStringLiteral("x := x+%1 // step").arg(i);
    Editor(*window).SetLines(program);
    QApplication::processEvents();
    // A cursor built from the document stands at position 0, so the comment opens ahead of all the
    // text. No line contains a closing mark, so it runs to the end of the program.
    Editor(*window).setTextCursor(QTextCursor(Editor(*window).document()));
    Editor(*window).setFocus();
    for (auto _ : State) {
        // Sends two separate key presses, so the timed part holds the edit for "/" as well as the
        // one for "*" that opens the comment.
        QTest::keyClicks(&Editor(*window), "/*");
        Editor(*window).viewport()->repaint();
        State.PauseTiming();
        // The first Backspace removes the "*" and so ends the comment, which changes the state of
        // the following lines again; the second removes the "/". Both stay off the clock and
        // restore the program for a further iteration.
        QTest::keyClick(&Editor(*window), Qt::Key_Backspace);
        QTest::keyClick(&Editor(*window), Qt::Key_Backspace);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_OpeningACommentAbove100000Lines)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Both sizes go through the same steps, so a difference between their times shows how far the cost
// of a key depends on program length.
void BM_TypingIn100Lines(benchmark::State& State) { TypeInto(State, 100); }
void BM_TypingIn100000Lines(benchmark::State& State) { TypeInto(State, 100000); }
BENCHMARK(BM_TypingIn100Lines)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypingIn100000Lines)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
