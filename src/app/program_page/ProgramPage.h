// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Program page: the editor, the run-time label and the output pane, the program document
// (its file and how its bytes are shown) and the commands that open, save, close, run and stop it.
#include <QList>
#include <QString>
#include <QWidget>
#include <utility>
#include <functional>

#include "editor/ProgramTextCodec.h"
#include "interpreter/RunOutcome.h"
#include "platform/Stopwatch.h"

class QAction;
class QLabel;
class QSplitter;
class TBreakpointMarks;
class TCodeEditor;
class TCompletionPopup;
class TLineValuesOverlay;
class TVariableHover;
class TDialogs;
class TEditorActions;
class TFindBar;
class TFunctionHintTip;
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
    // The program text changed since it was opened, saved or closed.
    bool IsModified() const;
    // With the program modified, asks whether to save it first ("Save changes to NAME?"). False
    // when the user cancelled, or Save did not save.
    bool OfferToSave();
    // The caret goes into the editor.
    void FocusEditor();
    // The editor's whole text: its lines, each followed by CR LF.
    QString ProgramText() const;
    // Empties the editor to a single empty line.
    void ClearEditor();
    // Inserts at the output pane's caret, replacing its selection; the caret ends after the text.
    void InsertOutput(const QString& Text);

    void OpenProgram();
    // Reads the program file Path, as Open does once its dialog has given the name.
    void OpenProgramFile(const QString& Path);
    void SaveProgram();
    void SaveProgramAs();
    void CloseProgram();

    bool IsRunning() const;
    // One run at a time: a Run asked for while a program runs is refused, so nothing the
    // running program uses is replaced under it.
    void RunProgram();
    void StopProgram();

    // The editing commands (find, replace, go to line, comments, completion, zoom) for a menu;
    // their keys work while the focus is on the page.
    QList<QAction*> EditActions() const;
    // The calculator's variables, offered by completion.
    void SetVariableNames(const QStringList& Names);
    // Pixels added to the font of both panes.
    int Zoom() const;
    void SetZoom(int Level);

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
    // A run begins; what it prints follows as OutputInserted, its end as RunFinished.
    void RunStarted();
    // Text inserted into the output pane, such as a PRINT line with its CR LF.
    void OutputInserted(const QString& Text);
    // The run's outcome ("ready" or its error), given before the run time is shown.
    void RunOutcome(const QString& Outcome);
    void RunFinished();
    // Open or Save As gave the program this file.
    void FileNamed(const QString& FileName);
    // The editor's caret: line and column from 1, and whether typing inserts.
    void CaretMoved(int Line, int Column, bool InsertMode);
    void ZoomChanged(int Level);
    // After a run: the line (from 0) where it failed or was stopped, or -1 when it ran to its end.
    void RunEndedAt(int Line);
    void ModifiedChanged(bool Modified);

private:
    void WriteProgramFile(const QString& Path);
    enum class TSaved { Saved, Cancelled, Failed };
    TSaved SaveProgramAsFile();
    TSaved SaveProgramFile();
    // The editor shows Lines as the program of FileName, unmodified; Undo brings back what it showed.
    void ShowProgram(const QStringList& Lines, const QString& FileName);
    // The run's outcome as the status bar shows it; marks the lines that failed in the editor.
    QString ShowRunOutcome(const vorn::RunOutcome& Outcome);

    TDialogs& dialogs_;
    vorn::Interpreter* interpreter_ = nullptr;
    TCodeEditor* editor_ = nullptr;
    TProgramHighlighter* highlighter_ = nullptr;
    QLabel* runTimeLabel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TCodeEditor* outputPane_ = nullptr;
    TFindBar* findBar_ = nullptr;
    TFindBar* outputFindBar_ = nullptr;
    TCompletionPopup* completion_ = nullptr;
    TFunctionHintTip* hintTip_ = nullptr;
    TEditorActions* editActions_ = nullptr;
    QString fileName_;
    TProgramTextCodec codec_;  // how the open program file's bytes are shown
    TStopwatch stopwatch_;
    TBreakpointMarks* breakpoints_ = nullptr;
    TLineValuesOverlay* lineValues_ = nullptr;
    TVariableHover* hover_ = nullptr;
    int pausedLine_ = -1;
};
