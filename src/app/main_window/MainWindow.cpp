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
#include <cstdio>
#include <exception>
#include <functional>

#include "AppSettings.h"
#include "VornVersion.h"
#ifdef VORN_HAVE_CHARTS
#include "chart_page/ChartPage.h"
#endif
#include "credits_page/CreditsPage.h"
#include "database_page/DatabasePage.h"
#include "main_window/CaretPanel.h"
#include "main_window/EditorSettingsFile.h"
#include "main_window/FileDrop.h"
#include "main_window/ReopenMenu.h"
#include "main_window/ProgramDebugger.h"
#include "main_window/RunProgressPanel.h"
#include "main_window/WindowHost.h"
#include "main_window/WindowStateFile.h"
#include "main_window/WindowStateLocation.h"
#include "platform/HelpFileLocation.h"
#include "platform/IniFile.h"
#include "platform/FontSetup.h"
#include "platform/HelpViewer.h"
#include "platform/QtDialogs.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"

TMainWindow::TMainWindow(TOptions Options)
    : dialogs_(Options.Dialogs ? std::move(Options.Dialogs) : std::make_unique<TQtDialogs>()),
      executablePath_(Options.ExecutablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                       : Options.ExecutablePath) {
    setObjectName(QStringLiteral("VornF"));
    caption_ = QStringLiteral("Kels Vorn");
    setWindowTitle(caption_);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(WindowFontPixels);
    setFont(windowFont);
    move(188, 212);
    resize(526, 485);

    // The run goes on; its outcome lists the error with its line.
    calculator_.SetOnParserError([this](vorn::TkwCustomCalc&, const vorn::Exception&) {
        SetStatusText(QStringLiteral("Syntax Error"));
    });

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(19);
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
    // Room for "Line 99999" that never widens the window.
    linePanel_->setFixedWidth(linePanel_->fontMetrics().horizontalAdvance(QStringLiteral("Line 99999")) + 8);
    bar->addPermanentWidget(linePanel_);
    progressPanel_ = new TRunProgressPanel(bar);
    bar->addPermanentWidget(progressPanel_);
    setStatusBar(bar);

    CreateMenus();
    CreatePages();
    ConnectPages();
    StartSession();
    ConnectEditorHelps();
}

TMainWindow::~TMainWindow() {
    EndSession();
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
    exitAction_ = item(fileMenu, "exitAction", tr("E&xit"), {}, [this] { close(); });

    QMenu* recordMenu = menuBar()->addMenu(tr("&Record"));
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
    // Tabs drawn as flat buttons: no frame until pointed at, the current page's button pressed in.
    pages_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; padding: 3px 10px; margin: 2px 1px; }"
        "QTabBar::tab:hover { border-color: palette(mid); }"
        "QTabBar::tab:selected { border-color: palette(dark); background: palette(midlight); }"));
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
}

void TMainWindow::PageShown(int Index) {
    QWidget* page = pages_->widget(Index);
    // Centred once, when the page is shown; a later resize leaves the shapes where they are.
    if (page == creditsPage_) creditsPage_->CentreLinks();
    if (page == programPage_) programPage_->FocusEditor();
    AssignFileShortcuts();
}

void TMainWindow::AssignFileShortcuts() {
    const bool program = pages_->currentWidget() == programPage_;
    const QKeySequence open(Qt::CTRL | Qt::Key_O), save(Qt::CTRL | Qt::Key_S),
        saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    openTableAction_->setShortcut(program ? QKeySequence() : open);
    saveTableAction_->setShortcut(program ? QKeySequence() : save);
    openProgramAction_->setShortcut(program ? open : QKeySequence());
    saveProgramAction_->setShortcut(program ? save : QKeySequence());
    saveProgramAsAction_->setShortcut(program ? saveAs : QKeySequence());
    for (QAction* action : {openProgramAction_, saveProgramAction_, saveProgramAsAction_})
        action->setShortcutContext(Qt::WindowShortcut);
}

void TMainWindow::StartSession() {
    try {
        host_ = std::make_unique<TWindowHost>(*this, Dialogs(), *programPage_, *recordPage_);
        interpreter_ = std::make_unique<vorn::Interpreter>(calculator_, *host_);
        programPage_->SetInterpreter(interpreter_.get());
        StartDebugger();
        calculator_.SetDecimalSeparator(host_->DecimalSeparator());
        host_->SetProgressReport([this] { progressPanel_->Update(interpreter_->ExecutedLines()); });
#ifdef VORN_HAVE_CHARTS
        chartPage_->SetDecimalSeparator(host_->DecimalSeparator());
#endif
        exeFolder_ = QFileInfo(executablePath_).absolutePath();
        if (!exeFolder_.endsWith(QLatin1Char('/'))) exeFolder_ += QLatin1Char('/');
        databasePage_->SetFileFolder(exeFolder_);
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

void TMainWindow::EndSession() {
    if (ended_) return;
    ended_ = true;
    try {
        if (interpreter_) interpreter_->ProgramLines.clear();
        TWindowStateFile(WindowStateFileName()).Save(*this);
    } catch (const EIniFileError& Error) {
        // Not worth a box at every exit: the window simply does not remember its place.
        std::fprintf(stderr, "vorn: %s\n", Error.what());
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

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
    linePanel_->clear();
    runProgramAction_->setEnabled(false);
    stopProgramAction_->setEnabled(true);
}

void TMainWindow::ShowRunEnd(int Line) {
    linePanel_->setText(Line < 0 ? QString() : tr("Line %1").arg(Line + 1));
}

QString TMainWindow::LineText() const { return linePanel_->text(); }

void TMainWindow::FinishRun() {
    runProgramAction_->setEnabled(true);
    stopProgramAction_->setEnabled(false);
    programPage_->SetVariableNames(VariableNames());
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

void TMainWindow::ConnectEditorHelps() {
    // A file reopened or dropped opens as Open opens it, an unsaved document offered for saving first.
    connect(reopenTableMenu_, &TReopenMenu::FileChosen, this, [this](const QString& Path) {
        if (databasePage_->OfferToSave()) databasePage_->OpenTableFile(Path);
    });
    connect(reopenProgramMenu_, &TReopenMenu::FileChosen, this, [this](const QString& Path) {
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
    // Whatever is being typed on either page counts; the Record page's values are written last.
    databasePage_->FinishEditing();
    recordPage_->WriteInto(databasePage_->Table(), databasePage_->TextWidth());
    pages_->setCurrentWidget(databasePage_);
}

void TMainWindow::ShowHelpContents() {
    if (!helpViewer_) helpViewer_ = new THelpViewer(this);
    helpViewer_->ShowTopic(HelpFileLocation(exeFolder_), QStringLiteral("Vorn"));
}

void TMainWindow::ShowAbout() {
    Dialogs().ShowMessage(this, tr("Vorn by ") + QStringLiteral(VORN_MAKER_EMAIL) +
                                    tr("\nVersion ") + QStringLiteral(VORN_VERSION));
}
