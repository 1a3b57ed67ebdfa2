// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Program page: the editor, the run-time label and the output pane, the program document
// (its file and how its bytes are shown) and the commands that open, save, close, run and stop it.
#include <QHash>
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
class TOutputPaneActions;
class TFindBar;
class TFunctionHintTip;
class TProgramHighlighter;

namespace vorn {
class Exception;
class Interpreter;
class TkwCalc;
}

class QAction;
class TWarningMarks;

class TProgramPage : public QWidget {
    Q_OBJECT

public:
    TProgramPage(TDialogs& Dialogs, QWidget* Parent);
    // The editor outlives the page's own part by a little: what it tells on its way out is not heard.
    ~TProgramPage() override;

    // The interpreter that runs the editor's text; without one, Run does nothing.
    void SetInterpreter(vorn::Interpreter* Interpreter) { interpreter_ = Interpreter; }

    // The program file the page shows; empty before one is opened or saved.
    QString FileName() const { return fileName_; }
    // The program text changed since it was opened, saved or closed.
    bool IsModified() const;
    // With the program modified, asks whether to save it first ("Save changes to the program
    // NAME?"). False
    // when the user cancelled, or Save did not save.
    bool OfferToSave();
    // The caret goes into the editor.
    void FocusEditor();
    // The editor's whole text: its lines, each followed by CR LF.
    QString ProgramText() const;
    // The same text as the editor holds it, its lines apart by U+2029 and the last one without a
    // break: taken at once, for a copy that another thread turns into ProgramText's form.
    QString ProgramTextAsHeld() const;
    // Empties the editor to a single empty line.
    void ClearEditor();
    // Inserts at the output pane's caret, replacing its selection; the caret ends after the text.
    void InsertOutput(const QString& Text);

    // An empty untitled program, once unsaved work is saved or given up; nothing before it can be
    // undone, and the old run's marks go with the old program.
    void NewProgram();
    void OpenProgram();
    // Reads the program file Path, as Open does once its dialog has given the name.
    void OpenProgramFile(const QString& Path);
    void SaveProgram();
    void SaveProgramAs();
    void CloseProgram();
    // Undo and Redo of the editor, as its keys give them.
    void UndoEdit();
    void RedoEdit();

    bool IsRunning() const;
    // One run at a time: a Run asked for while a program runs is refused, so nothing the
    // running program uses is replaced under it.
    void RunProgram();
    void StopProgram();
    // The expression engine found a syntax error in the line now running; the run goes on. The
    // line's mark quotes the expression and says what could not be read.
    void NoteSyntaxError(const vorn::Exception& Error, const vorn::TkwCalc& Calc);
    // Whether the last run ended "ready" because Stop ended it.
    bool RunWasStopped() const { return runWasStopped_; }
    // A paused run's clock stands still: the run time counts the program's time, not the pause.
    void PauseRunClock(bool Paused);

    // The editing commands (find, replace, go to line, comments, completion, zoom) for a menu;
    // their keys work while the focus is on the page.
    QList<QAction*> EditActions() const;
    // The program check's marks in the editor, and its switches per kind.
    TWarningMarks& Warnings() const { return *warnings_; }
    // Clear Output and the option to clear it at every run.
    TOutputPaneActions& OutputActions() const { return *outputActions_; }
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
    // Live results: with them on, the values are drawn and an edit greys them instead of clearing
    // them, until ShowLiveResults gives the newer ones.
    void SetLiveValues(bool On);
    bool LiveValues() const { return liveValues_; }
    bool LineValuesStale() const;
    // The values beside the lines, the notes after them and the lines marked with their message;
    // with KeepRunMarks the marks the last run left stay, and the live ones are not set. Gives back
    // the values shown before, for the caller to free where it costs the window nothing.
    QHash<int, QString> ShowLiveResults(QHash<int, QString> Values, const QList<std::pair<int, QString>>& Notes,
                                        bool KeepRunMarks);
    QString LineNote(int Line) const;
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
    // Open or Close put another program on the page: the old run's outcome no longer applies.
    void DocumentReplaced();
    // A word for the status bar about an editing command, such as lines a comment did not hide.
    void StatusNote(const QString& Text);
    // The editor's text changed, by typing or by any command.
    void ProgramEdited();

private:
    void WriteProgramFile(const QString& Path);
    enum class TSaved { Saved, Cancelled, Failed };
    TSaved SaveProgramAsFile();
    TSaved SaveProgramFile();
    // The editor shows Lines as the program of FileName, unmodified, without the old run's marks.
    // With FreshHistory nothing before can be undone, else Undo brings back what it showed.
    void ShowProgram(const QStringList& Lines, const QString& FileName, bool FreshHistory);
    // The run's outcome as the status bar shows it; marks the lines that failed in the editor.
    QString ShowRunOutcome(const vorn::RunOutcome& Outcome);
    QString WithCause(const QString& Message) const;

    TDialogs& dialogs_;
    vorn::Interpreter* interpreter_ = nullptr;
    TWarningMarks* warnings_ = nullptr;
    QAction* quickFixAction_ = nullptr;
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
    TOutputPaneActions* outputActions_ = nullptr;
    bool runWasStopped_ = false;
    QHash<int, QString> syntaxCauses_;  // of the run going on or the last one: a line's last error, with its cause
    QString fileName_;
    TProgramTextCodec codec_;  // how the open program file's bytes are shown
    TStopwatch stopwatch_;
    TBreakpointMarks* breakpoints_ = nullptr;
    TLineValuesOverlay* lineValues_ = nullptr;
    TVariableHover* hover_ = nullptr;
    int pausedLine_ = -1;
    bool valuesBesideLines_ = false;
    bool liveValues_ = false;
};
