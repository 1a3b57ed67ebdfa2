// The main window's creation and destruction, its menus, help and about.
#include "CalculatorU.h"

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

#include "AppSettings.h"
#include "HelpViewer.h"
#include "QtDialogs.h"
#include "WindowHost.h"
#include "mwCustomEdit.h"

// The order of the steps matters: the status panel exists before the menus and pages, and
// FormCreate comes last because it uses the tabs and the editor those steps leave behind. Options
// is taken by value so its dialogs can be moved out; a null Dialogs gets the Qt ones, and an empty
// ExecutablePath falls back to the running application's path, which needs a live
// QCoreApplication.
TVornF::TVornF(TOptions Options)
    : dialogs_(Options.Dialogs ? std::move(Options.Dialogs) : std::make_unique<TQtDialogs>()),
      executablePath_(Options.ExecutablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                       : Options.ExecutablePath) {
    setObjectName(QStringLiteral("VornF"));
    setWindowTitle(QStringLiteral("Kels Vorn"));
    // A pixel size does not depend on the screen's DPI as a point size would, so the text keeps
    // its proportion to the window size given in pixels below.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(13);
    setFont(windowFont);
    move(188, 212);
    resize(526, 485);

    // The handler ends in SetStatusText, which dereferences statusPanel_, so no expression may be
    // compiled until the panel is made below.
    kwCalc1.SetOnParserError([this](vorn::TkwCustomCalc&, const vorn::Exception& E) { kwCalc1ParserError(E); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    statusPanel_ = new QLabel(StatusBar1);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    // Its texts quote the program: shown as they stand, never read as markup (which loads images).
    statusPanel_->setTextFormat(Qt::PlainText);
    // With the Ignored policy the label's text width counts for nothing in the layout, so a long
    // message is cut off instead of forcing the window wider. The stretch of 1 then gives the
    // label the free width of the bar.
    statusPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(statusPanel_, 1);
    setStatusBar(StatusBar1);

    CreateMenus();
    CreatePages();
    FormCreate();
}

// Covers a window destroyed without having been closed; after an accepted close FormDestroy
// returns at once.
TVornF::~TVornF() {
    FormDestroy();
}

void TVornF::CreateMenus() {
    // Builds one action and wires it to a member function. The inner lambda drops the checked flag
    // that triggered carries, so handlers take no argument; a null Handler leaves the action for
    // the caller to connect.
    auto item = [this](QMenu* Menu, const char* Name, const QString& Text, const QKeySequence& Shortcut,
                       void (TVornF::*Handler)()) {
        QAction* action = Menu->addAction(Text);
        action->setObjectName(QString::fromLatin1(Name));
        if (!Shortcut.isEmpty()) {
            action->setShortcut(Shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        if (Handler) connect(action, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        return action;
    };

    // The menu stays in the window, also on desktops that offer a global menu bar.
    menuBar()->setNativeMenuBar(false);
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    Open1 = item(file, "Open1", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), &TVornF::Open1Click);
    Save1 = item(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &TVornF::Save1Click);
    SaveAs1 = item(file, "SaveAs1", QStringLiteral("Save &As..."), {}, &TVornF::SaveAs1Click);
    Close1 = item(file, "Close1", QStringLiteral("&Close"), {}, &TVornF::Close1Click);
    file->addSeparator();
    // Exit closes the window, as the close button does.
    Exit1 = item(file, "Exit1", QStringLiteral("E&xit"), {}, nullptr);
    // QWidget::close returns bool and so does not fit the Handler type, which is why this action
    // is connected by hand. It goes through closeEvent and thus respects a running program.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    QMenu* record = menuBar()->addMenu(QStringLiteral("&Record"));
    Edit1 = item(record, "Edit1", QStringLiteral("&Edit"), QKeySequence(Qt::Key_F2), &TVornF::Edit1Click);

    QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
    Run2 = item(program, "Run2", QStringLiteral("&Run"), QKeySequence(Qt::Key_F9), &TVornF::Run2Click);
    Stop1 = item(program, "Stop1", QStringLiteral("&Stop"), QKeySequence(Qt::CTRL | Qt::Key_F9), &TVornF::Stop1Click);
    program->addSeparator();
    Open2 = item(program, "Open2", QStringLiteral("&Open..."), {}, &TVornF::Open2Click);
    Save2 = item(program, "Save2", QStringLiteral("&Save"), {}, &TVornF::Save2Click);
    SaveAs2 = item(program, "SaveAs2", QStringLiteral("Save &As..."), {}, &TVornF::SaveAs2Click);
    Close2 = item(program, "Close2", QStringLiteral("&Close"), {}, &TVornF::Close2Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    Content1 = item(help, "Content1", QStringLiteral("Content"), QKeySequence(Qt::Key_F1), &TVornF::Content1Click);
    help->addSeparator();
    About1 = item(help, "About1", QStringLiteral("&About"), {}, &TVornF::About1Click);

    // This menu is owned by the window but not added to the menu bar, so it has to be popped up
    // explicitly.
    basepop = new QMenu(this);
    basepop->setObjectName(QStringLiteral("basepop"));
    InsertColumn1 = item(basepop, "InsertColumn1", QStringLiteral("Insert Column"), {}, &TVornF::InsertColumn1Click);
    DeleteColumn1 = item(basepop, "DeleteColumn1", QStringLiteral("Delete Column"), {}, &TVornF::DeleteColumn1Click);
    AppendColumn1 = item(basepop, "AppendColumn1", QStringLiteral("Append Column"), {}, &TVornF::AppendColumn1Click);
    AppendRow1 = item(basepop, "AppendRow1", QStringLiteral("Append Row"), {}, &TVornF::AppendRow1Click);
    basepop->addSeparator();
    FieldName1 = item(basepop, "FieldName1", QStringLiteral("Field Name..."), {}, &TVornF::FieldName1Click);
}

void TVornF::CreatePages() {
    book = new QTabWidget(this);
    book->setObjectName(QStringLiteral("book"));
    book->setDocumentMode(true);
    book->tabBar()->setDrawBase(false);
    // Tabs drawn as flat buttons: no frame until pointed at, the current page's button pressed in.
    book->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { border: 1px solid transparent; border-radius: 2px; padding: 3px 10px; margin: 2px 1px; }"
        "QTabBar::tab:hover { border-color: palette(mid); }"
        "QTabBar::tab:selected { border-color: palette(dark); background: palette(midlight); }"));
    // Tabs get their index from the order of these calls, so reordering them moves the pages.
    auto page = [this](const char* Name, const QString& Caption) {
        auto* tab = new QWidget(book);
        tab->setObjectName(QString::fromLatin1(Name));
        book->addTab(tab, Caption);
        return tab;
    };
    basetab = page("basetab", QStringLiteral("Database"));
    recordtab = page("recordtab", QStringLiteral("Record"));
    programtab = page("programtab", QStringLiteral("Program"));
    Creditstab = page("Creditstab", QStringLiteral("Credits"));
    setCentralWidget(book);

    CreateDatabasePage();
    CreateRecordPage();
    CreateProgramPage();
    CreateCreditsPage();
    // Connected last: adding the first tab already changes the current index from -1 to 0, and an
    // earlier connection would call bookChange while the pages were still empty.
    connect(book, &QTabWidget::currentChanged, this, &TVornF::bookChange);
}

// An exception skips the remaining steps, is shown to the user and leaves the window standing, so
// interpreter_ can still be null later; FormDestroy checks for that.
void TVornF::FormCreate() {
    try {
        // The host comes first because the interpreter is built over a reference to it.
        host_ = std::make_unique<TWindowHost>(*this);
        interpreter_ = std::make_unique<vorn::Interpreter>(kwCalc1, *host_);
        kwCalc1.SetDecimalSeparator(host_->DecimalSeparator());
        ExeFolder = QFileInfo(executablePath_).absolutePath();
        // The path normally comes without a final slash: "/opt/vorn/app" gives "/opt/vorn" and
        // becomes "/opt/vorn/". The root "/" already ends in one and stays as it is. Content1Click
        // relies on the slash when it appends a file name.
        if (!ExeFolder.endsWith(QLatin1Char('/'))) ExeFolder += QLatin1Char('/');
        TableFileName.clear();
        ProgramFileName.clear();
        // Taken while the title is still bare, so UpdateCaption can rebuild from it without names
        // piling up.
        BaseCaption = windowTitle();
        LoadWindowState();
        book->setCurrentWidget(basetab);
        // The statement handlers are the interpreter's own table, filled when it is made.
        editor->ClearToOneLine();
        interpreter_->LowMargin = -0.1L;
        interpreter_->HighMargin = 0.1L;
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

void TVornF::FormDestroy() {
    if (destroyed_) return;
    // Set before the work, so a failed save is not tried again by the destructor. Exceptions are
    // caught below because one escaping a destructor would terminate the process.
    destroyed_ = true;
    try {
        if (interpreter_) interpreter_->ProgramLines.clear();
        SaveWindowState();
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}

// A close during a run is refused for the moment and only remembered. Otherwise the help viewer
// goes first, and the state is saved before the event is accepted, while the window is still open.
void TVornF::closeEvent(QCloseEvent* Event) {
    if (IsRunning()) {
        // The run's loop is further up the stack: stop it and close once it has returned.
        closeAfterRun_ = true;
        interpreter_->Stop1Click();
        Event->ignore();
        return;
    }
    if (helpViewer_) helpViewer_->close();
    FormDestroy();
    Event->accept();
}

void TVornF::UpdateCaption() {
    // For "/data/prices.txt" slash is 5 and mid(6) gives "prices.txt". Without a slash the index
    // is -1, so mid(0) keeps the whole name.
    const qsizetype slash = TableFileName.lastIndexOf(QLatin1Char('/'));
    setWindowTitle(BaseCaption + QStringLiteral(" - ") + TableFileName.mid(slash + 1));
}

QString TVornF::StatusText() const { return statusPanel_->text(); }

void TVornF::SetStatusText(const QString& Text) {
    statusPanel_->setText(Text);
}

// The exception's own text is dropped: each parser error shows the same message.
void TVornF::kwCalc1ParserError(const vorn::Exception&) { SetStatusText(QStringLiteral("Syntax Error")); }

void TVornF::Content1Click() {
    // Made on first use and then reused; until then the pointer is null, which closeEvent allows
    // for.
    if (!helpViewer_) helpViewer_ = new THelpViewer(this);
    helpViewer_->ShowTopic(ExeFolder + QStringLiteral("Vorn.html"), QStringLiteral("Vorn"));
}

void TVornF::About1Click() {
    // QStringLiteral works at compile time, so VORN_MAKER_EMAIL must expand to a string literal.
    Dialogs().ShowMessage(this, QStringLiteral("Vorn by ") + QStringLiteral(VORN_MAKER_EMAIL));
}
