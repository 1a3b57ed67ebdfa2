// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in debugging: the Program > Debug submenu, the View menu with the
// variables pane and the values beside the lines, and the debugger of the session.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <exception>

#include "editor/WarningMarks.h"
#include "interpreter/ProgramCheck.h"
#include "main_window/MainWindow.h"
#include "main_window/ProgramDebugger.h"
#include "main_window/RunProgressPanel.h"
#include "platform/IniFile.h"
#include "program_page/ProgramPage.h"
#include "variables_pane/VariablesPane.h"

namespace {

// The option lives in a section of its own, beside the window's state.
constexpr const char* SettingsSection = "Debugger";
constexpr const char* ValuesBesideLinesKey = "ValuesBesideLines";

// An empty Shortcut leaves the item without a key of its own, as for an item whose key another
// action handles.
QAction* AddCommand(QMenu* Menu, const char* Name, const QString& Text, const QKeySequence& Shortcut) {
    QAction* action = Menu->addAction(Text);
    action->setObjectName(QString::fromLatin1(Name));
    if (!Shortcut.isEmpty()) {
        action->setShortcut(Shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

}  // namespace

// Each handler looks at debugger_ when it fires, not when it is connected, so the menu can be
// built before StartDebugger has made the debugger; until then its commands do nothing.
void TMainWindow::CreateDebugMenu(QMenu* ProgramMenu) {
    QMenu* debugMenu = ProgramMenu->addMenu(tr("De&bug"));
    debugMenu->setObjectName(QStringLiteral("debugMenu"));
    toggleBreakpointAction_ = AddCommand(debugMenu, "toggleBreakpointAction", tr("Toggle &Breakpoint"),
                                         QKeySequence(Qt::Key_F5));
    stepAction_ = AddCommand(debugMenu, "stepAction", tr("&Step"), QKeySequence(Qt::Key_F8));
    runToCursorAction_ =
        AddCommand(debugMenu, "runToCursorAction", tr("Run to &Cursor"), QKeySequence(Qt::Key_F4));
    // F9 belongs to Run, which continues a paused run; the item only shows the key.
    continueAction_ = AddCommand(debugMenu, "continueAction", tr("C&ontinue\tF9"), {});
    connect(toggleBreakpointAction_, &QAction::triggered, this, [this] {
        if (debugger_) debugger_->ToggleBreakpoint();
    });
    connect(stepAction_, &QAction::triggered, this, [this] {
        if (debugger_) debugger_->Step();
    });
    connect(runToCursorAction_, &QAction::triggered, this, [this] {
        if (debugger_) debugger_->RunToCursor();
    });
    connect(continueAction_, &QAction::triggered, this, [this] {
        if (debugger_) debugger_->Continue();
    });
}

void TMainWindow::CreateViewMenu() {
    variablesPane_ = new TVariablesPane(this);
    variablesDock_ = new QDockWidget(tr("Variables"), this);
    variablesDock_->setObjectName(QStringLiteral("variablesDock"));
    variablesDock_->setWidget(variablesPane_);
    addDockWidget(Qt::RightDockWidgetArea, variablesDock_);
    variablesDock_->hide();

    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    viewMenu_ = viewMenu;
    QAction* variablesAction = variablesDock_->toggleViewAction();
    variablesAction->setObjectName(QStringLiteral("variablesAction"));
    variablesAction->setText(tr("&Variables"));
    viewMenu->addAction(variablesAction);
    connect(variablesDock_, &QDockWidget::visibilityChanged, this, [this](bool Visible) {
        if (debugger_) debugger_->SetVariablesShown(Visible);
    });
    valuesBesideLinesAction_ =
        AddCommand(viewMenu, "valuesBesideLinesAction", tr("Values &Beside Lines"), {});
    valuesBesideLinesAction_->setCheckable(true);
    connect(valuesBesideLinesAction_, &QAction::toggled, this, &TMainWindow::SetValuesBesideLines);

    // One switch per kind of the program check's warnings in the editor.
    QMenu* warningsMenu = viewMenu->addMenu(tr("&Warnings"));
    warningsMenu->setObjectName(QStringLiteral("warningsMenu"));
    // The menus come before the pages: the page is looked up when a switch is used.
    for (int k = 0; k < vorn::kWarningKindCount; ++k) {
        const auto kind = static_cast<vorn::WarningKind>(k);
        QAction* shown = warningsMenu->addAction(TWarningMarks::KindTitle(kind));
        const std::string_view name = vorn::WarningKindName(kind);
        shown->setObjectName(QStringLiteral("warningAction_") +
                             QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        shown->setCheckable(true);
        shown->setChecked(true);  // every kind is shown at first
        connect(shown, &QAction::toggled, this, [this, kind](bool On) { programPage_->Warnings().ShowKind(kind, On); });
    }
}

void TMainWindow::StartDebugger() {
    debugger_ = std::make_unique<TProgramDebugger>(*interpreter_, calculator_, *programPage_, *variablesPane_, nullptr);
    debugger_->SetStatusBar([this] { return StatusText(); }, [this](const QString& Text) { SetStatusText(Text); });
    // Run is off while a program runs, and on again while it is paused: F9 then continues it.
    debugger_->SetPauseNotice([this](bool Paused) {
        runProgramAction_->setEnabled(Paused);
        programPage_->PauseRunClock(Paused);
        if (Paused)
            progressPanel_->Pause();
        else
            progressPanel_->Resume();
    });
    const TIniFile ini(WindowStateFileName().toStdString());
    const bool valuesBesideLines = ini.ReadInteger(SettingsSection, ValuesBesideLinesKey, 0) != 0;
    // Shown as remembered, without writing the file again.
    const QSignalBlocker quiet(valuesBesideLinesAction_);
    valuesBesideLinesAction_->setChecked(valuesBesideLines);
    debugger_->SetValuesBesideLines(valuesBesideLines);
}

// One command serves both cases: a paused run is still in progress, so it must be continued and
// not started a second time.
void TMainWindow::RunOrContinue() {
    if (debugger_ && debugger_->IsPaused())
        debugger_->Continue();
    else
        programPage_->RunProgram();
}

void TMainWindow::StopProgram() {
    // StopIfPaused returns true once it has told a paused run to end; only when nothing is paused
    // is the stop left to the page.
    if (debugger_ && debugger_->StopIfPaused()) return;
    programPage_->StopProgram();
}

void TMainWindow::SetValuesBesideLines(bool On) {
    // The view changes first, so a settings file that cannot be written costs only the memory of
    // the choice, reported in a dialog.
    if (debugger_) debugger_->SetValuesBesideLines(On);
    try {
        TIniFile ini(WindowStateFileName().toStdString());
        ini.WriteString(SettingsSection, ValuesBesideLinesKey, On ? "1" : "0");
        ini.UpdateFile();
    } catch (const std::exception& Error) {
        Dialogs().ShowError(this, QString::fromStdString(Error.what()));
    }
}
