#pragma once
// The Program page: the editor, the run-time label and the output pane, the program document
// (its file and how its bytes are shown) and the commands that open, save, close, run and stop it.
#include <QString>
#include <QWidget>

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

signals:
    // A run begins; what it prints follows as OutputInserted, its end as RunFinished.
    void RunStarted();
    // Text inserted into the output pane, such as a PRINT line with its CR LF.
    void OutputInserted(const QString& Text);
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
};
