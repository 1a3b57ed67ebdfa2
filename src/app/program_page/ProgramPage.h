#pragma once
// The Program page: the editor, the run-time label and the output pane, the program document
// (its file and how its bytes are shown) and the commands that open, save, close, run and stop it.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "editor/ProgramTextCodec.h"
#include "platform/Stopwatch.h"

class QLabel;
class QSplitter;
class TBreakpointMarks;
class TCodeEditor;
class TLineValuesOverlay;
class TVariableHover;
class TDialogs;
class TProgramHighlighter;

namespace vorn {
class Interpreter;
}

class TProgramPage : public QWidget {
    Q_OBJECT

public:
    TProgramPage(TDialogs& Dialogs, QWidget* Parent);

    // The interpreter that runs the editor's text; without one, Run does nothing.
    void SetInterpreter(vorn::Interpreter* Interpreter) { interpreter_ = Interpreter; }

    // The program file the page shows; empty before one is opened or saved.
    QString FileName() const { return fileName_; }
    // The editor's whole text: its lines, each followed by CR LF.
    QString ProgramText() const;
    // Empties the editor to a single empty line.
    void ClearEditor();
    // Inserts at the output pane's caret, replacing its selection; the caret ends after the text.
    void InsertOutput(const QString& Text);

    void OpenProgram();
    void SaveProgram();
    void SaveProgramAs();
    void CloseProgram();

    bool IsRunning() const;
    // One run at a time: a Run asked for while a program runs is refused, so nothing the
    // running program uses is replaced under it.
    void RunProgram();
    void StopProgram();

    // Debugging. Lines are counted from 0, as the editor's lines and the program's lines agree.
    // Breakpoints follow their text and are kept while the program is open.
    void ToggleBreakpoint(int Line);
    void ToggleBreakpointAtCaret();
    QList<int> BreakpointLines() const;
    int CaretLine() const;
    // The line a paused run stands before, highlighted and scrolled into view; -1: none.
    void ShowPausedLine(int Line);
    int PausedLine() const { return pausedLine_; }
    // The values beside the lines, drawn when shown; an edit of the text clears them.
    void SetValuesBesideLines(bool On);
    void SetLineValue(int Line, const QString& Value);
    QString LineValue(int Line) const;
    void ClearLineValues();
    // The tooltip over a word of the editor: the text for a word, or the empty text for none.
    void SetHoverText(std::function<QString(const QString& Word)> Provider);

signals:
    // Just before a run starts, while nothing of it has run yet.
    void RunStarting();
    void BreakpointsChanged();
    // The run's outcome ("ready" or its error), given before the run time is shown.
    void RunOutcome(const QString& Outcome);
    void RunFinished();

private:
    void WriteProgramFile(const QString& Path);

    TDialogs& dialogs_;
    vorn::Interpreter* interpreter_ = nullptr;
    TCodeEditor* editor_ = nullptr;
    TProgramHighlighter* highlighter_ = nullptr;
    QLabel* runTimeLabel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TCodeEditor* outputPane_ = nullptr;
    QString fileName_;
    TProgramTextCodec codec_;  // how the open program file's bytes are shown
    TStopwatch stopwatch_;
    TBreakpointMarks* breakpoints_ = nullptr;
    TLineValuesOverlay* lineValues_ = nullptr;
    TVariableHover* hover_ = nullptr;
    int pausedLine_ = -1;
};
