// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <initializer_list>

#include "AppSettings.h"
#include "VornVersion.h"
#ifdef VORN_HAVE_CHARTS
#include "chart_page/ChartPage.h"
#endif
#include "credits_page/CreditsPage.h"
#include "database_page/DatabasePage.h"
#include "documents/PrintableText.h"
#include "main_window/AccessibleChrome.h"
#include "main_window/CaretPanel.h"
#include "main_window/EditMenu.h"
#include "main_window/DecimalSeparatorMenu.h"
#include "main_window/EditorSettingsFile.h"
#include "main_window/FileDrop.h"
#include "main_window/LiveResults.h"
#include "main_window/MainToolBar.h"
#include "main_window/ReopenMenu.h"
#include "main_window/ProgramDebugger.h"
#include "main_window/ReopenMenu.h"
#include "main_window/RunProgressPanel.h"
#include "main_window/WindowHost.h"
#include "main_window/WindowPlacement.h"
#include "main_window/WindowStateFile.h"
#include "main_window/WindowStateLocation.h"
#include "platform/ApplicationNames.h"
#include "platform/HelpFileLocation.h"
#include "platform/IniFile.h"
#include "platform/FontSetup.h"
#include "platform/HelpFileLocation.h"
#include "platform/HelpViewer.h"
#include "platform/IniFile.h"
#include "platform/QtDialogs.h"
#include "program_page/OutputPaneActions.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"

TMainWindow::TMainWindow(TOptions Options)
    : dialogs_(Options.Dialogs ? std::move(Options.Dialogs) : std::make_unique<TQtDialogs>()),
      executablePath_(Options.ExecutablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                       : Options.ExecutablePath) {
    setObjectName(QStringLiteral("VornF"));
    caption_ = QStringLiteral("Kels Vorn");
    setWindowTitle(caption_);
    PlaceFirstWindow(*this);

    // The run goes on; its outcome lists the error with its line, the page notes its cause.
    calculator_.SetOnParserError([this](vorn::TkwCustomCalc&, const vorn::Exception& Error) {
        SetStatusText(QStringLiteral("Syntax Error"));
        programPage_->NoteSyntaxError(Error, calculator_);
    });

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    // 19 pixels, or what a larger desktop font needs.
    bar->setFixedHeight(std::max(19, bar->fontMetrics().height() + 4));
    statusPanel_ = new QLabel(bar);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    // Its texts quote the program: shown as they stand, never read as markup (which loads images).
    statusPanel_->setTextFormat(Qt::PlainText);
    statusPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(statusPanel_, 1);
    caretPanel_ = new TCaretPanel(bar);
    bar->addPermanentWidget(caretPanel_);
    linePanel_ = new QLabel(bar);
    linePanel_->setObjectName(QStringLiteral("LinePanel"));
    linePanel_->setTextFormat(Qt::PlainText);
    // Room for "stopped at line 99999" that never widens the window.
    linePanel_->setMinimumWidth(linePanel_->fontMetrics().horizontalAdvance(tr("stopped at line %1").arg(99999)) + 8);
    bar->addPermanentWidget(linePanel_);
    progressPanel_ = new TRunProgressPanel(bar);
    bar->addPermanentWidget(progressPanel_);
    setStatusBar(bar);

    CreateMenus();
    CreatePages();
    menuBar()->insertMenu(recordMenu_->menuAction(),
                          new TEditMenu(*pages_, *programPage_, databasePage_->History(), this));
    CreateCommandBar();
    ConnectPages();
    StartSession();
    ConnectEditorHelps();
    StartLiveResults();
    DescribeChrome(*this);
}

TMainWindow::~TMainWindow() {
    EndSession();
    liveResults_.reset();  // its worker ends before the session it copies from goes
    // A cell editor still open is committed while the widgets go; what the pages report then
    // must not reach a window that is half destroyed.
    for (QObject* page : std::initializer_list<QObject*>{databasePage_, recordPage_, programPage_, creditsPage_})
        disconnect(page, nullptr, this, nullptr);
    // Nor the change of page that removing them reports, to the window or its menus.
    disconnect(pages_, nullptr, nullptr, nullptr);
}

void TMainWindow::CreateMenus() {
    auto item = [this](QMenu* Menu, const char* Name, const QString& Text, const QKeySequence& Shortcut,
                       std::function<void()> Command) {
        QAction* action = Menu->addAction(Text);
        action->setObjectName(QString::fromLatin1(Name));
        if (!Shortcut.isEmpty()) {
            action->setShortcut(Shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, std::move(Command));
        return action;
    };
    // The pages are made after the menus: each command finds its page when it is given.
    // The menu stays in the window, also on desktops that offer a global menu bar.
    menuBar()->setNativeMenuBar(false);
    menuBar()->setObjectName(QStringLiteral("mainMenu"));
    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    openTableAction_ = item(fileMenu, "openTableAction", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                            [this] { databasePage_->OpenTable(); });
    saveTableAction_ = item(fileMenu, "saveTableAction", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                            [this] { databasePage_->SaveTable(); });
    saveTableAsAction_ = item(fileMenu, "saveTableAsAction", tr("Save &As..."), {},
                              [this] { databasePage_->SaveTableAs(); });
    closeTableAction_ =
        item(fileMenu, "closeTableAction", tr("&Close"), {}, [this] { databasePage_->CloseTable(); });
    reopenTableMenu_ = new TReopenMenu(std::make_unique<TRecentFiles>(WindowStateFileName(), "Recent Tables"), this);
    reopenTableMenu_->setObjectName(QStringLiteral("reopenTableMenu"));
    fileMenu->addMenu(reopenTableMenu_);
    fileMenu->addSeparator();
    // Exit closes the window, as the close button does.
    exitAction_ = item(fileMenu, "exitAction", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* recordMenu = menuBar()->addMenu(tr("&Record"));
    recordMenu_ = recordMenu;
    editRecordAction_ = item(recordMenu, "editRecordAction", tr("&Edit"), QKeySequence(Qt::Key_F2),
                             [this] { EditRecord(); });

    QMenu* programMenu = menuBar()->addMenu(tr("&Program"));
    runProgramAction_ = item(programMenu, "runProgramAction", tr("&Run"), QKeySequence(Qt::Key_F9),
                             [this] { RunOrContinue(); });
    stopProgramAction_ = item(programMenu, "stopProgramAction", tr("&Stop"),
                              QKeySequence(Qt::CTRL | Qt::Key_F9), [this] { StopProgram(); });
    CreateDebugMenu(programMenu);
    programMenu->addSeparator();
    openProgramAction_ =
        item(programMenu, "openProgramAction", tr("&Open..."), {}, [this] { programPage_->OpenProgram(); });
    // S is Stop's: Save takes the V.
    saveProgramAction_ =
        item(programMenu, "saveProgramAction", tr("Sa&ve"), {}, [this] { programPage_->SaveProgram(); });
    saveProgramAsAction_ = item(programMenu, "saveProgramAsAction", tr("Save &As..."), {},
                                [this] { programPage_->SaveProgramAs(); });
    closeProgramAction_ = item(programMenu, "closeProgramAction", tr("&Close"), {},
                               [this] { programPage_->CloseProgram(); });
    reopenProgramMenu_ =
        new TReopenMenu(std::make_unique<TRecentFiles>(WindowStateFileName(), "Recent Programs"), this);
    reopenProgramMenu_->setTitle(tr("R&eopen"));  // R is Run's
    reopenProgramMenu_->setObjectName(QStringLiteral("reopenProgramMenu"));
    programMenu->addMenu(reopenProgramMenu_);
    programMenu_ = programMenu;

    stopProgramAction_->setEnabled(false);  // only while a run goes on
    CreateViewMenu();

    QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
    helpContentsAction_ = item(helpMenu, "helpContentsAction", tr("Content"), QKeySequence(Qt::Key_F1),
                               [this] { ShowHelpContents(); });
    helpMenu->addSeparator();
    aboutAction_ = item(helpMenu, "aboutAction", tr("&About"), {}, [this] { ShowAbout(); });
}

void TMainWindow::CreatePages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->setDocumentMode(true);
    pages_->tabBar()->setDrawBase(false);
    // Tabs drawn as flat buttons: no frame until pointed at, the current page's button in the
    // palette's highlight, which stands out on a light and on a dark palette alike.
    pages_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; padding: 3px 10px; margin: 2px 1px; }"
        "QTabBar::tab:hover { border-color: palette(mid); }"
        "QTabBar::tab:selected { border-color: palette(highlight); background: palette(highlight);"
        " color: palette(highlighted-text); }"));
    databasePage_ = new TDatabasePage(Dialogs(), pages_);
    recordPage_ = new TRecordPage(pages_);
    programPage_ = new TProgramPage(Dialogs(), pages_);
    creditsPage_ = new TCreditsPage(pages_);
    pages_->addTab(databasePage_, tr("Database"));
    pages_->addTab(recordPage_, tr("Record"));
    pages_->addTab(programPage_, tr("Program"));
#ifdef VORN_HAVE_CHARTS
    chartPage_ = new TChartPage(Dialogs(), pages_);
    pages_->addTab(chartPage_, tr("Chart"));
#endif
    pages_->addTab(creditsPage_, tr("Credits"));
    setCentralWidget(pages_);
}

void TMainWindow::ConnectPages() {
    connect(pages_, &QTabWidget::currentChanged, this, &TMainWindow::PageShown);
    connect(databasePage_, &TDatabasePage::TableNamed, this, &TMainWindow::ShowTableName);
    connect(recordPage_, &TRecordPage::Confirmed, this, &TMainWindow::ConfirmRecord);
    connect(recordPage_, &TRecordPage::Cancelled, this, [this] { pages_->setCurrentWidget(databasePage_); });
    connect(programPage_, &TProgramPage::RunOutcome, this, &TMainWindow::SetStatusText);
    connect(programPage_, &TProgramPage::StatusNote, this, &TMainWindow::SetStatusText);
    connect(programPage_, &TProgramPage::RunStarted, progressPanel_, &TRunProgressPanel::Start);
    connect(programPage_, &TProgramPage::RunFinished, this,
            [this] { progressPanel_->Finish(interpreter_ ? interpreter_->ExecutedLines() : 0); });
#ifdef VORN_HAVE_CHARTS
    connect(programPage_, &TProgramPage::RunStarted, chartPage_, &TChartPage::StartRun);
    connect(programPage_, &TProgramPage::OutputInserted, chartPage_, &TChartPage::AddPrinted);
    connect(programPage_, &TProgramPage::RunFinished, chartPage_, &TChartPage::FinishRun);
    chartPage_->SetTableSource([this]() -> const vorn::RecordTable& { return databasePage_->Table(); });
#endif
    connect(programPage_, &TProgramPage::RunFinished, this, &TMainWindow::FinishRun);
    connect(programPage_, &TProgramPage::RunStarted, this, &TMainWindow::StartRun);
    connect(programPage_, &TProgramPage::RunEndedAt, this, &TMainWindow::ShowRunEnd);
    connect(programPage_, &TProgramPage::ModifiedChanged, this, &TMainWindow::UpdateCaption);
    connect(databasePage_, &TDatabasePage::ModifiedChanged, this, &TMainWindow::UpdateCaption);
    connect(databasePage_, &TDatabasePage::StatusMessage, this, &TMainWindow::SetStatusText);
    // Another program on the page: the old run's outcome and line went with the old one.
    connect(programPage_, &TProgramPage::DocumentReplaced, this, [this] {
        SetStatusText(QString());
        linePanel_->clear();
    });
}

void TMainWindow::PageShown(int Index) {
    QWidget* page = pages_->widget(Index);
    // Centred once, when the page is shown; a later resize leaves the shapes where they are.
    if (page == creditsPage_) creditsPage_->CentreLinks();
    if (page == programPage_) programPage_->FocusEditor();
    AssignFileShortcuts();
    toolBar_->ActOnProgram(page == programPage_);
}

// Moves the keys between the two sets of actions. Qt triggers neither of two enabled actions that
// share a shortcut in one window, so each key must belong to one at a time. On the Program page
// Ctrl+S saves the program; on the Record, Chart or Credits page, as on the Database page, it
// saves the table.
void TMainWindow::AssignFileShortcuts() {
    const bool program = pages_->currentWidget() == programPage_;
    const QKeySequence open(Qt::CTRL | Qt::Key_O), save(Qt::CTRL | Qt::Key_S),
        saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    openTableAction_->setShortcut(program ? QKeySequence() : open);
    saveTableAction_->setShortcut(program ? QKeySequence() : save);
    openProgramAction_->setShortcut(program ? open : QKeySequence());
    saveProgramAction_->setShortcut(program ? save : QKeySequence());
    saveProgramAsAction_->setShortcut(program ? saveAs : QKeySequence());
    // These actions were made without a shortcut, so item() did not set their context.
    for (QAction* action : {openProgramAction_, saveProgramAction_, saveProgramAsAction_})
        action->setShortcutContext(Qt::WindowShortcut);
}

void TMainWindow::UseDecimalSeparator(char Separator) {
    host_->SetDecimalSeparator(Separator);
    calculator_.SetDecimalSeparator(Separator);
#ifdef VORN_HAVE_CHARTS
    chartPage_->SetDecimalSeparator(Separator);
#endif
}

void TMainWindow::StartSession() {
    try {
        host_ = std::make_unique<TWindowHost>(*this, Dialogs(), *programPage_, *recordPage_);
        interpreter_ = std::make_unique<vorn::Interpreter>(calculator_, *host_);
        programPage_->SetInterpreter(interpreter_.get());
        StartDebugger();
        auto* separatorMenu = new TDecimalSeparatorMenu(WindowStateFileName(), this);
        programMenu_->addMenu(separatorMenu);
        UseDecimalSeparator(separatorMenu->Separator());
        connect(separatorMenu, &TDecimalSeparatorMenu::Changed, this, &TMainWindow::UseDecimalSeparator);
        host_->SetProgressReport([this] { progressPanel_->Update(interpreter_->ExecutedLines()); });
        exeFolder_ = QFileInfo(executablePath_).absolutePath();
        if (!exeFolder_.endsWith(QLatin1Char('/'))) exeFolder_ += QLatin1Char('/');
        baseCaption_ = windowTitle();
        TWindowStateFile(WindowStateFileName()).Load(*this);
        pages_->setCurrentWidget(databasePage_);
        // The statement handlers are the interpreter's own table, filled when it is made.
        programPage_->ClearEditor();
        interpreter_->LowMargin = -0.1L;
        interpreter_->HighMargin = 0.1L;
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

void TMainWindow::StartLiveResults() {
    if (!interpreter_) return;
    livePanel_ = new QLabel(statusBar());
    livePanel_->setObjectName(QStringLiteral("LivePanel"));
    livePanel_->setTextFormat(Qt::PlainText);
    // Beside the run's outcome, sharing its room: it never widens the window.
    livePanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->insertWidget(1, livePanel_, 1);
    liveResults_ = std::make_unique<TLiveResults>(*programPage_, *recordPage_, calculator_, *interpreter_,
                                                  host_->DecimalSeparator(), WindowStateFileName(), this);
    viewMenu_->addAction(liveResults_->Action());
    connect(liveResults_.get(), &TLiveResults::StatusChanged, livePanel_, &QLabel::setText);
    host_->SetInputAnswered([this](const std::string& Answer) { liveResults_->NoteAnswer(Answer); });
}

void TMainWindow::EndSession() {
    if (ended_) return;
    ended_ = true;
    try {
        if (interpreter_) interpreter_->ProgramLines.clear();
        TWindowStateFile(WindowStateFileName()).Save(*this);
    } catch (const EIniFileError& Error) {
        // Not worth a box at every exit: the window simply does not remember its place.
        std::fprintf(stderr, "vorn: %s\n", vorn::PrintableText(Error.what()).c_str());
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

// A close during a run takes two passes. The first asks the run to stop and ignores the event;
// when the run ends, FinishRun calls close() and the second pass asks about unsaved documents. The
// page must no longer report itself as running by then, or the close is put off again. The table
// is asked about first, and a Cancel there skips the question about the program.
void TMainWindow::closeEvent(QCloseEvent* Event) {
    if (IsRunning()) {
        // The run's loop is further up the stack: stop it and close once it has returned.
        closeAfterRun_ = true;
        StopProgram();
        Event->ignore();
        return;
    }
    // Each unsaved document is offered for saving; a Cancel, or a Save that did not save, keeps
    // the window open.
    if (!databasePage_->OfferToSave() || !programPage_->OfferToSave()) {
        Event->ignore();
        return;
    }
    if (helpViewer_) helpViewer_->close();
    EndSession();
    Event->accept();
}

bool TMainWindow::IsRunning() const { return programPage_->IsRunning(); }

QString TMainWindow::WindowStateFileName() const { return WindowStateLocation(executablePath_); }

// Serves the command line and both kinds of dropped file. The suffix is compared without regard to
// case, so "DATA.CSV" is a table, and a name without a suffix is a program. The page is shown
// before the question about saving, so the user sees the document it concerns; after a Cancel that
// page stays shown with its document.
void TMainWindow::OpenFile(const QString& Path) {
    if (Path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        pages_->setCurrentWidget(databasePage_);
        if (databasePage_->OfferToSave()) databasePage_->OpenTableFile(Path);
    } else {
        pages_->setCurrentWidget(programPage_);
        if (programPage_->OfferToSave()) programPage_->OpenProgramFile(Path);
    }
}

void TMainWindow::StartRun() {
    SetStatusText(tr("running..."));
    // The line shown for the previous run must not stand beside the new one.
    linePanel_->clear();
    runProgramAction_->setEnabled(false);
    stopProgramAction_->setEnabled(true);
}

void TMainWindow::ShowRunEnd(int Line) {
    if (Line < 0)
        linePanel_->clear();
    else if (programPage_->RunWasStopped())
        linePanel_->setText(tr("stopped at line %1").arg(Line + 1));
    else
        linePanel_->setText(tr("Line %1").arg(Line + 1));
}

QString TMainWindow::LineText() const { return linePanel_->text(); }

void TMainWindow::FinishRun() {
    runProgramAction_->setEnabled(true);
    stopProgramAction_->setEnabled(false);
    // The run may have created variables, so completion gets the names anew.
    programPage_->SetVariableNames(VariableNames());
    if (closeAfterRun_) {
        // Cleared before close(): if the user then cancels at the question about saving, the
        // window stays open, and the end of a later run must not close it.
        closeAfterRun_ = false;
        close();
    }
}

void TMainWindow::ConnectEditorHelps() {
    // A file reopened or dropped opens as Open opens it, on its page, an unsaved document offered
    // for saving first.
    connect(reopenTableMenu_, &TReopenMenu::FileChosen, this, [this](const QString& Path) {
        pages_->setCurrentWidget(databasePage_);
        if (databasePage_->OfferToSave()) databasePage_->OpenTableFile(Path);
    });
    connect(reopenProgramMenu_, &TReopenMenu::FileChosen, this, [this](const QString& Path) {
        pages_->setCurrentWidget(programPage_);
        if (programPage_->OfferToSave()) programPage_->OpenProgramFile(Path);
    });
    connect(databasePage_, &TDatabasePage::TableNamed, this, [this](const QString& FileName) {
        if (!FileName.isEmpty()) reopenTableMenu_->Files().Add(FileName);
    });
    connect(programPage_, &TProgramPage::FileNamed, this,
            [this](const QString& FileName) { reopenProgramMenu_->Files().Add(FileName); });

    auto* drop = new TFileDrop(*this);
    connect(drop, &TFileDrop::TableDropped, this, &TMainWindow::OpenFile);
    connect(drop, &TFileDrop::ProgramDropped, this, &TMainWindow::OpenFile);

    QMenu* editorMenu = programMenu_->addMenu(tr("E&ditor"));
    editorMenu->setObjectName(QStringLiteral("editorMenu"));
    editorMenu->addActions(programPage_->EditActions());
    editorMenu->addSeparator();
    editorMenu->addActions(programPage_->OutputActions().Actions());

    // The editor's commands and its caret belong to the Program page, as their keys do.
    connect(programPage_, &TProgramPage::CaretMoved, caretPanel_, &TCaretPanel::Show);
    const auto showProgramHelps = [this, editorMenu] {
        const bool shown = pages_->currentWidget() == programPage_;
        caretPanel_->setVisible(shown);
        editorMenu->setEnabled(shown);
    };
    showProgramHelps();
    connect(pages_, &QTabWidget::currentChanged, this, showProgramHelps);

    const TEditorSettingsFile settings(WindowStateFileName());
    programPage_->SetZoom(settings.Zoom());
    programPage_->OutputActions().SetClearsOnRun(settings.ClearsOutputOnRun());
    connect(&programPage_->OutputActions(), &TOutputPaneActions::ClearsOnRunChanged, this,
            [this](bool On) { TEditorSettingsFile(WindowStateFileName()).SetClearsOutputOnRun(On); });
    connect(programPage_, &TProgramPage::ZoomChanged, this,
            [this](int Level) { TEditorSettingsFile(WindowStateFileName()).SetZoom(Level); });

    programPage_->SetVariableNames(VariableNames());
}

QStringList TMainWindow::VariableNames() const {
    QStringList names;
    for (const std::string& name : calculator_.VariableNames()) names << QString::fromStdString(name);
    return names;
}

void TMainWindow::ShowTableName(const QString& FileName) {
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole name; "/data/a.csv" gives
    // "a.csv".
    const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
    caption_ = baseCaption_ + QStringLiteral(" - ") + FileName.mid(slash + 1);
    UpdateCaption();
}

void TMainWindow::UpdateCaption() {
    // The marker is in the title only while it is shown: an unmodified window's title is the
    // caption exactly. Qt asks for the marker's place before the window may be marked modified.
    const bool modified = databasePage_->IsModified() || programPage_->IsModified();
    if (modified) {
        setWindowTitle(caption_ + QStringLiteral("[*]"));
        setWindowModified(true);
    } else {
        // Here the order is reversed: the flag is cleared while the title still holds the marker's
        // place.
        setWindowModified(false);
        setWindowTitle(caption_);
    }
}

QString TMainWindow::StatusText() const { return statusPanel_->text(); }

void TMainWindow::SetStatusText(const QString& Text) {
    statusPanel_->setText(Text);
}

void TMainWindow::EditRecord() {
    // A text typed into the record table but not yet confirmed belongs to the record.
    databasePage_->CommitPendingEdit();
    recordPage_->Edit(databasePage_->Table());
    pages_->setCurrentWidget(recordPage_);
    recordPage_->FillValueColumn();
}

void TMainWindow::ConfirmRecord() {
    // Whatever is being typed on either page counts; the Record page's values are written last,
    // as one step the table's Undo takes back.
    databasePage_->WriteRecord([this](vorn::RecordTable& Table) {
        recordPage_->WriteInto(Table, databasePage_->TextWidth());
    });
    pages_->setCurrentWidget(databasePage_);
}

void TMainWindow::ShowHelpContents() {
    // The viewer is made once, owned by the window and used again for later requests. closeEvent
    // closes it if it exists.
    if (!helpViewer_) helpViewer_ = new THelpViewer(this);
    helpViewer_->ShowTopic(HelpFileLocation(exeFolder_), QStringLiteral("Vorn"));
}

void TMainWindow::ShowAbout() {
    // A build that sets no address names the maker instead of showing a made-up one.
    const QString maker =
        QStringLiteral(VORN_MAKER_EMAIL).isEmpty() ? AuthorName() : QStringLiteral(VORN_MAKER_EMAIL);
    Dialogs().ShowMessage(this, tr("Vorn by ") + maker +
                                    tr("\nVersion ") + QStringLiteral(VORN_VERSION));
}
