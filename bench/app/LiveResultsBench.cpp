// SPDX-License-Identifier: GPL-3.0-or-later
// Live results: from a keystroke to the values shown beside the lines, for the loan example, a loop
// of 10^6 executed lines and a straight program of 100,000 lines, with the longest time the
// window's thread was busy at one go while it waited (its frame time while typing). The counters:
// "to_shown_ms" from the key to the values drawn (the 150 ms pause included), "run_ms" the live run
// on its thread, "longest_frame_ms" the longest single pass of the window's event loop after the
// key (the live work: starting the run, drawing its values), "longest_key_ms" the key's own
// handling by the editor, which is there without live results too.
#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>

#include "ScriptedDialogsForBench.h"
#include "editor/CodeEditor.h"
#include "main_window/LiveResults.h"
#include "main_window/MainWindow.h"

namespace {

TCodeEditor& Editor(TMainWindow& Window) { return *Window.findChild<TCodeEditor*>(QStringLiteral("editor")); }

std::unique_ptr<TMainWindow> MakeWindow(const QTemporaryDir& Folder) {
    TMainWindow::TOptions options;
    options.Dialogs = std::make_unique<TBenchDialogs>();
    options.ExecutablePath = Folder.path() + QStringLiteral("/vorn");
    auto window = std::make_unique<TMainWindow>(std::move(options));
    window->findChild<QTabWidget*>(QStringLiteral("pages"))
        ->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("programPage")));
    window->show();
    return window;
}

void TypeAndWait(benchmark::State& State, const QString& Program, int Line, bool LoadRecord = false) {
    QTemporaryDir folder;
    auto window = MakeWindow(folder);
    if (!QTest::qWaitForWindowExposed(window.get())) State.SkipWithError("not exposed");
    if (LoadRecord) {
        window->OpenFile(QStringLiteral(VORN_EXAMPLES_DIR "/loans.csv"));
        window->findChild<QAction*>(QStringLiteral("editRecordAction"))->trigger();
        window->findChild<QTabWidget*>(QStringLiteral("pages"))
            ->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("programPage")));
    }
    auto& live = *window->findChild<TLiveResults*>(QStringLiteral("liveResults"));
    TCodeEditor& editor = Editor(*window);
    editor.setPlainText(Program);
    QTextCursor caret(editor.document()->findBlockByNumber(Line));
    caret.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(caret);
    editor.setFocus();
    QSignalSpy shown(&live, &TLiveResults::Shown);
    QTest::qWait(3 * TLiveResults::PauseMilliseconds);

    double longestFrame = 0, longestKey = 0, toShown = 0, runMs = 0;
    bool typeBlank = true;
    for (auto _ : State) {
        shown.clear();
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer frame;
        frame.start();
        // A blank typed, then taken back: the program stays the same from one key to the next.
        QTest::keyClick(&editor, typeBlank ? Qt::Key_Space : Qt::Key_Backspace);
        typeBlank = !typeBlank;
        longestKey = std::max(longestKey, frame.nsecsElapsed() / 1e6);
        while (shown.isEmpty() && clock.elapsed() < 20000) {
            frame.restart();
            QApplication::processEvents(QEventLoop::AllEvents);
            longestFrame = std::max(longestFrame, frame.nsecsElapsed() / 1e6);
            QTest::qSleep(1);
        }
        if (shown.isEmpty()) State.SkipWithError("no live values");
        toShown += clock.nsecsElapsed() / 1e6;
        const QString status = window->findChild<QLabel*>(QStringLiteral("LivePanel"))->text();
        runMs += status.section(' ', 4, 4).toDouble();
    }
    const double keys = static_cast<double>(State.iterations());
    State.counters["to_shown_ms"] = toShown / keys;
    State.counters["run_ms"] = runMs / keys;
    State.counters["longest_frame_ms"] = longestFrame;
    State.counters["longest_key_ms"] = longestKey;
}

QString FileText(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void BM_LiveLoanExample(benchmark::State& State) {
    TypeAndWait(State, FileText(QStringLiteral(VORN_EXAMPLES_DIR "/loan.kcp")), 4, true);
}
BENCHMARK(BM_LiveLoanExample)->Unit(benchmark::kMillisecond)->Iterations(20);

// 1 + 2 x 500,000 executed lines.
void BM_LiveLoopOfAMillionLines(benchmark::State& State) {
    TypeAndWait(State, QStringLiteral("label top\ninc n\nif n < 500000 then top"), 2);
}
BENCHMARK(BM_LiveLoopOfAMillionLines)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LiveProgramOf100000Lines(benchmark::State& State) {
    QStringList program;
    for (int i = 0; i < 100000; ++i) program << QStringLiteral("x := x+%1").arg(i);
    TypeAndWait(State, program.join(QLatin1Char('\n')), 50000);
}
BENCHMARK(BM_LiveProgramOf100000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
