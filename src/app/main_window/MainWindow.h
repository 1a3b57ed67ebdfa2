// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the menus, the page control, the status bar and the window state, and the
// wiring between the pages. The session a program runs in (the calculator, the interpreter and its
// host) lives here, since a program reaches both the Program and the Record page.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"
#include "platform/Dialogs.h"

class QAction;
class QCloseEvent;
class QDockWidget;
class QLabel;
class QMenu;
class QTabWidget;
class TCaretPanel;
class TChartPage;
class TCreditsPage;
class TDatabasePage;
class TLiveResults;
class THelpViewer;
class TMainToolBar;
class TProgramDebugger;
class TProgramPage;
class TRecordPage;
class TReopenMenu;
class TVariablesPane;
class TRunProgressPanel;
class TWindowHost;

class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    struct TOptions {
        std::unique_ptr<TDialogs> Dialogs;  // nothing: the Qt dialogs
        QString ExecutablePath;             // empty: the running executable; fixes ExeFolder and the INI path
    };

    explicit TMainWindow(TOptions Options = {});
    ~TMainWindow() override;

    // The executable's folder, with its trailing separator.
    QString ExeFolder() const { return exeFolder_; }
    // The caption before a table file name is added to it.
    QString BaseCaption() const { return baseCaption_; }
    // Beside the executable when that file is there or its folder is writable, else in the
    // user's settings folder.
    QString WindowStateFileName() const;

    // The caption as the title bar shows it, without the modified marker.
    QString Caption() const { return caption_; }

    // The status bar's simple panel.
    QString StatusText() const;
    void SetStatusText(const QString& Text);
    // The status bar's second panel: "Line N" for the line where the last run failed or was
    // stopped, empty otherwise.
    QString LineText() const;

    TDialogs& Dialogs() { return *dialogs_; }
    vorn::TkwCalc& Calculator() { return calculator_; }
    vorn::Interpreter* Interpreter() { return interpreter_.get(); }
    bool IsRunning() const;

    // A file named on the command line: a table (*.csv) on the Database page, any other file as a
    // program on the Program page; the page is shown and a file it cannot read is reported by it.
    void OpenFile(const QString& Path);

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateMenus();
    // Program > New, the toolbar and the menus' icons (in MainWindowCommands.cpp), once the
    // menus and pages are made.
    void CreateCommandBar();
    void CreatePages();
    void ConnectPages();
    void StartSession();
    // Numbers read and written by the programs (GET, SET, INPUT, PRINT) and the chart of what they print.
    void UseDecimalSeparator(char Separator);
    void EndSession();

    // Caption := BaseCaption + " - " + the file-name part of the table's file name.
    void ShowTableName(const QString& FileName);
    void EditRecord();
    void ConfirmRecord();
    void ShowHelpContents();
    void ShowAbout();
    void FinishRun();
    // The recent files, the drop of a file, the editor's menu, caret panel and zoom.
    void ConnectEditorHelps();
    QStringList VariableNames() const;  // the calculator's, for completion
    void StartRun();
    void ShowRunEnd(int Line);
    // The caption, with Qt's modified marker while the table or the program is unsaved.
    void UpdateCaption();
    // Ctrl+O, Ctrl+S and Ctrl+Shift+S belong to the program while its page is shown, else to the table.
    void AssignFileShortcuts();
    void PageShown(int Index);

    // Debugging (in MainWindowDebugging.cpp): the Program > Debug submenu, the View menu with
    // the variables pane, and the debugger of the session with its remembered setting.
    void CreateDebugMenu(QMenu* ProgramMenu);
    void CreateViewMenu();
    void StartDebugger();
    void RunOrContinue();
    void StopProgram();
    void SetValuesBesideLines(bool On);
    // Live results: View > Live Results, their panel on the status bar, the real run's answers.
    void StartLiveResults();

    std::unique_ptr<TDialogs> dialogs_;
    QString executablePath_;
    QString exeFolder_;
    QString baseCaption_;
    QString caption_;
    QLabel* statusPanel_ = nullptr;
    QLabel* linePanel_ = nullptr;
    TRunProgressPanel* progressPanel_ = nullptr;
    QTabWidget* pages_ = nullptr;
    TDatabasePage* databasePage_ = nullptr;
    TRecordPage* recordPage_ = nullptr;
    TProgramPage* programPage_ = nullptr;
    TChartPage* chartPage_ = nullptr;  // none in a build without Qt Charts
    TCreditsPage* creditsPage_ = nullptr;
    THelpViewer* helpViewer_ = nullptr;  // made when Help > Content first opens it
    TCaretPanel* caretPanel_ = nullptr;
    TReopenMenu* reopenTableMenu_ = nullptr;
    TReopenMenu* reopenProgramMenu_ = nullptr;
    QMenu* programMenu_ = nullptr;
    QMenu* recordMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QLabel* livePanel_ = nullptr;

    QAction* openTableAction_ = nullptr;
    QAction* saveTableAction_ = nullptr;
    QAction* saveTableAsAction_ = nullptr;
    QAction* closeTableAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* editRecordAction_ = nullptr;
    QAction* runProgramAction_ = nullptr;
    QAction* stopProgramAction_ = nullptr;
    QAction* newProgramAction_ = nullptr;
    QAction* openProgramAction_ = nullptr;
    QAction* saveProgramAction_ = nullptr;
    QAction* saveProgramAsAction_ = nullptr;
    QAction* closeProgramAction_ = nullptr;
    QAction* helpContentsAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* toggleBreakpointAction_ = nullptr;
    QAction* stepAction_ = nullptr;
    QAction* runToCursorAction_ = nullptr;
    QAction* continueAction_ = nullptr;
    QAction* valuesBesideLinesAction_ = nullptr;
    TMainToolBar* toolBar_ = nullptr;
    QDockWidget* variablesDock_ = nullptr;
    TVariablesPane* variablesPane_ = nullptr;

    vorn::TkwCalc calculator_;
    std::unique_ptr<TWindowHost> host_;
    std::unique_ptr<vorn::Interpreter> interpreter_;  // the program lines and the run's state; from StartSession on
    std::unique_ptr<TProgramDebugger> debugger_;      // goes before the interpreter it watches
    std::unique_ptr<TLiveResults> liveResults_;       // reads the calculator and the interpreter
    bool closeAfterRun_ = false;
    bool ended_ = false;
};
