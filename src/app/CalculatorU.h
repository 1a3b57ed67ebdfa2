#pragma once
// The main window: its pages, menus, status bar, the document names and the state of program runs.
#include <QMainWindow>
#include <QString>
#include <memory>

#include "Dialogs.h"
#include "ProgramTextCodec.h"
#include "calc/CalculatorComponent.h"
#include "interpreter/Interpreter.h"
#include "mwFastTime.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QCloseEvent;
class QStatusBar;
class TmwCustomEdit;
class TmwGeneralSyn;
class THelpViewer;
class TWindowHost;

class TVornF : public QMainWindow {
    Q_OBJECT

public:
    struct TOptions {
        std::unique_ptr<TDialogs> Dialogs;  // nothing: the Qt dialogs
        QString ExecutablePath;             // empty: the running executable; fixes ExeFolder and the INI path
    };

    explicit TVornF(TOptions Options = {});
    ~TVornF() override;

    // Document state, kept for the life of the window.
    QString ExeFolder;  // with its trailing separator
    QString TableFileName;
    QString ProgramFileName;
    QString BaseCaption;

    // Caption := BaseCaption + " - " + the file-name part of TableFileName.
    void UpdateCaption();
    void LoadWindowState();
    void SaveWindowState();
    QString WindowStateFileName() const;

    // The status bar's single simple panel.
    QString StatusText() const;
    void SetStatusText(const QString& Text);

    TDialogs& Dialogs() { return *dialogs_; }
    vorn::TkwCalc& Calculator() { return kwCalc1; }
    bool IsRunning() const;
    vorn::Interpreter* Interpreter() { return interpreter_.get(); }

    // The editor's whole text: its lines, each followed by CR LF.
    QString EditorText() const;
    // Inserts at the output pane's caret, replacing its selection; the caret ends after the text.
    void InsertIntoLogger(const QString& Text);

    // Controls, named as on the form.
    QTabWidget* book = nullptr;
    QWidget* basetab = nullptr;
    QWidget* recordtab = nullptr;
    QWidget* programtab = nullptr;
    QWidget* Creditstab = nullptr;
    TmwCustomEdit* editor = nullptr;
    QLabel* lblprog = nullptr;
    QSplitter* Splitter1 = nullptr;
    TmwCustomEdit* logger = nullptr;
    TmwGeneralSyn* mwGeneralSyn1 = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* kwShape1 = nullptr;  // the Credits shapes; null until they are placed
    QWidget* kwShape2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenu* basepop = nullptr;

    // Menu items.
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Edit1 = nullptr;
    QAction* Run2 = nullptr;
    QAction* Stop1 = nullptr;
    QAction* Open2 = nullptr;
    QAction* Save2 = nullptr;
    QAction* SaveAs2 = nullptr;
    QAction* Close2 = nullptr;
    QAction* Content1 = nullptr;
    QAction* About1 = nullptr;
    QAction* InsertColumn1 = nullptr;
    QAction* DeleteColumn1 = nullptr;
    QAction* AppendColumn1 = nullptr;
    QAction* AppendRow1 = nullptr;
    QAction* FieldName1 = nullptr;

    // Table commands and pages (DatabasePage.cpp, RecordPage.cpp).
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Close1Click();
    void Edit1Click();
    void InsertColumn1Click();
    void DeleteColumn1Click();
    void AppendColumn1Click();
    void AppendRow1Click();
    void FieldName1Click();

    // Program commands (ProgramPage.cpp, RunCommand.cpp).
    void Run2Click();
    void Stop1Click();
    void Open2Click();
    void Save2Click();
    void SaveAs2Click();
    void Close2Click();

    // Help (CalculatorU.cpp).
    void Content1Click();
    void About1Click();
    THelpViewer* HelpViewer() const { return helpViewer_; }

    void bookChange(int Index);
    void kwCalc1ParserError(const vorn::Exception& E);
    void editorMouseDown();
    void loggerMouseDown();

    // The Record page as GET and SET see it (RecordPage.cpp): values typed but not yet confirmed count.
    int RecordRowCount();
    QString RecordName(int Row);
    QString RecordValue(int Row);
    void SetRecordValue(int Row, const QString& Value);

    // ---- Database and Record pages: members added by their files go below this line. ----
    class TDatabaseGrid* basetable = nullptr;  // owns the record table through its model
    class TRecordGrid* recordtable = nullptr;  // owns the Record page through its model
    QWidget* Panel1 = nullptr;
    class QToolButton* recordOK = nullptr;
    class QToolButton* recordCancel = nullptr;
    void recordOKClick();
    void recordCancelClick();

    // ---- end of the Database and Record pages' members. ----

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void FormCreate();
    void FormDestroy();
    void CreateMenus();
    void CreatePages();
    void CreateDatabasePage();
    void CreateRecordPage();
    void CreateProgramPage();
    void CreateCreditsPage();
    void WriteProgramFile(const QString& Path);

    std::unique_ptr<TDialogs> dialogs_;
    QString executablePath_;
    QLabel* statusPanel_ = nullptr;
    THelpViewer* helpViewer_ = nullptr;
    vorn::TkwCalc kwCalc1;
    TmwFastTime fasttime;
    TProgramTextCodec programCodec_;  // how the open program file's bytes are shown
    std::unique_ptr<TWindowHost> host_;
    std::unique_ptr<vorn::Interpreter> interpreter_;  // ProgramLines and the run's state; from FormCreate on
    bool closeAfterRun_ = false;
    bool destroyed_ = false;
};
