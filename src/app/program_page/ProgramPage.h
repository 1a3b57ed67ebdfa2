#pragma once
// The Program page: the editor, the run-time label and the output pane, the program document
// (its file and how its bytes are shown) and the commands that open, save, close, run and stop it.
#include <QList>
#include <QString>
#include <QWidget>
#include <utility>

#include "editor/ProgramTextCodec.h"
#include "platform/Stopwatch.h"

class QLabel;
class QSplitter;
class TCodeEditor;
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
    void SaveProgram();
    void SaveProgramAs();
    void CloseProgram();

    bool IsRunning() const;
    // One run at a time: a Run asked for while a program runs is refused, so nothing the
    // running program uses is replaced under it.
    void RunProgram();
    void StopProgram();
    // The expression engine found a syntax error in the line now running; the run goes on.
    void NoteSyntaxError(const QString& Message);

signals:
    // The run's outcome ("ready" or its error), given before the run time is shown.
    void RunOutcome(const QString& Outcome);
    void RunFinished();
    void RunStarted();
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
    QString ShowRunOutcome(const std::string& Outcome);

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
    QList<std::pair<int, QString>> syntaxErrors_;  // of the run going on or the last one: line, message
};
