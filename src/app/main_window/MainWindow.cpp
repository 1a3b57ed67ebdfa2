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
#include <exception>
#include <functional>

#include "AppSettings.h"
#ifdef VORN_HAVE_CHARTS
#include "chart_page/ChartPage.h"
#endif
#include "credits_page/CreditsPage.h"
#include "database_page/DatabasePage.h"
#include "main_window/RunProgressPanel.h"
#include "main_window/WindowHost.h"
#include "main_window/WindowStateFile.h"
#include "platform/HelpViewer.h"
#include "platform/QtDialogs.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"

TMainWindow::TMainWindow(TOptions Options)
    : dialogs_(Options.Dialogs ? std::move(Options.Dialogs) : std::make_unique<TQtDialogs>()),
      executablePath_(Options.ExecutablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                       : Options.ExecutablePath) {
    setObjectName(QStringLiteral("VornF"));
    setWindowTitle(QStringLiteral("Kels Vorn"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(13);
    setFont(windowFont);
    move(188, 212);
    resize(526, 485);

    calculator_.SetOnParserError(
        [this](vorn::TkwCustomCalc&, const vorn::Exception&) { SetStatusText(QStringLiteral("Syntax Error")); });

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(19);
    statusPanel_ = new QLabel(bar);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    // Its texts quote the program: shown as they stand, never read as markup (which loads images).
    statusPanel_->setTextFormat(Qt::PlainText);
    statusPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(statusPanel_, 1);
    progressPanel_ = new TRunProgressPanel(bar);
    bar->addPermanentWidget(progressPanel_);
    setStatusBar(bar);

    CreateMenus();
    CreatePages();
    ConnectPages();
    StartSession();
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
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    openTableAction_ = item(fileMenu, "openTableAction", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                            [this] { databasePage_->OpenTable(); });
    saveTableAction_ = item(fileMenu, "saveTableAction", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                            [this] { databasePage_->SaveTable(); });
    saveTableAsAction_ = item(fileMenu, "saveTableAsAction", QStringLiteral("Save &As..."), {},
                              [this] { databasePage_->SaveTableAs(); });
    closeTableAction_ =
        item(fileMenu, "closeTableAction", QStringLiteral("&Close"), {}, [this] { databasePage_->CloseTable(); });
    fileMenu->addSeparator();
    // Exit closes the window, as the close button does.
    exitAction_ = item(fileMenu, "exitAction", QStringLiteral("E&xit"), {}, [this] { close(); });

    QMenu* recordMenu = menuBar()->addMenu(QStringLiteral("&Record"));
    editRecordAction_ = item(recordMenu, "editRecordAction", QStringLiteral("&Edit"), QKeySequence(Qt::Key_F2),
                             [this] { EditRecord(); });

    QMenu* programMenu = menuBar()->addMenu(QStringLiteral("&Program"));
    runProgramAction_ = item(programMenu, "runProgramAction", QStringLiteral("&Run"), QKeySequence(Qt::Key_F9),
                             [this] { programPage_->RunProgram(); });
    stopProgramAction_ = item(programMenu, "stopProgramAction", QStringLiteral("&Stop"),
                              QKeySequence(Qt::CTRL | Qt::Key_F9), [this] { programPage_->StopProgram(); });
    programMenu->addSeparator();
    openProgramAction_ =
        item(programMenu, "openProgramAction", QStringLiteral("&Open..."), {}, [this] { programPage_->OpenProgram(); });
    saveProgramAction_ =
        item(programMenu, "saveProgramAction", QStringLiteral("&Save"), {}, [this] { programPage_->SaveProgram(); });
    saveProgramAsAction_ = item(programMenu, "saveProgramAsAction", QStringLiteral("Save &As..."), {},
                                [this] { programPage_->SaveProgramAs(); });
    closeProgramAction_ = item(programMenu, "closeProgramAction", QStringLiteral("&Close"), {},
                               [this] { programPage_->CloseProgram(); });

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpContentsAction_ = item(helpMenu, "helpContentsAction", QStringLiteral("Content"), QKeySequence(Qt::Key_F1),
                               [this] { ShowHelpContents(); });
    helpMenu->addSeparator();
    aboutAction_ = item(helpMenu, "aboutAction", QStringLiteral("&About"), {}, [this] { ShowAbout(); });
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
    pages_->addTab(databasePage_, QStringLiteral("Database"));
    pages_->addTab(recordPage_, QStringLiteral("Record"));
    pages_->addTab(programPage_, QStringLiteral("Program"));
#ifdef VORN_HAVE_CHARTS
    chartPage_ = new TChartPage(Dialogs(), pages_);
    pages_->addTab(chartPage_, QStringLiteral("Chart"));
#endif
    pages_->addTab(creditsPage_, QStringLiteral("Credits"));
    setCentralWidget(pages_);
}

void TMainWindow::ConnectPages() {
    connect(pages_, &QTabWidget::currentChanged, this, [this](int Index) {
        // Centred once, when the page is shown; a later resize leaves the shapes where they are.
        if (pages_->widget(Index) == creditsPage_) creditsPage_->CentreLinks();
    });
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
}

void TMainWindow::StartSession() {
    try {
        host_ = std::make_unique<TWindowHost>(*this, Dialogs(), *programPage_, *recordPage_);
        interpreter_ = std::make_unique<vorn::Interpreter>(calculator_, *host_);
        programPage_->SetInterpreter(interpreter_.get());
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
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

void TMainWindow::closeEvent(QCloseEvent* Event) {
    if (IsRunning()) {
        // The run's loop is further up the stack: stop it and close once it has returned.
        closeAfterRun_ = true;
        programPage_->StopProgram();
        Event->ignore();
        return;
    }
    if (helpViewer_) helpViewer_->close();
    EndSession();
    Event->accept();
}

bool TMainWindow::IsRunning() const { return programPage_->IsRunning(); }

void TMainWindow::FinishRun() {
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

void TMainWindow::ShowTableName(const QString& FileName) {
    const qsizetype slash = FileName.lastIndexOf(QLatin1Char('/'));
    setWindowTitle(baseCaption_ + QStringLiteral(" - ") + FileName.mid(slash + 1));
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
    helpViewer_->ShowTopic(exeFolder_ + QStringLiteral("Vorn.html"), QStringLiteral("Vorn"));
}

void TMainWindow::ShowAbout() {
    Dialogs().ShowMessage(this, QStringLiteral("Vorn by ") + QStringLiteral(VORN_MAKER_EMAIL));
}
