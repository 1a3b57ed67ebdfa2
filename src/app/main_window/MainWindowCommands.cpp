// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's command bar: Program > New, the toolbar and the menus' icons.
#include <QAction>
#include <QMenu>
#include <utility>

#include "main_window/MainToolBar.h"
#include "main_window/MainWindow.h"
#include "platform/CommandIcons.h"
#include "program_page/ProgramPage.h"

void TMainWindow::CreateCommandBar() {
    // Ctrl+N is the editor's (a line break that leaves the caret where it is).
    newProgramAction_ = new QAction(tr("&New"), this);
    newProgramAction_->setObjectName(QStringLiteral("newProgramAction"));
    newProgramAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    newProgramAction_->setShortcutContext(Qt::WindowShortcut);
    programMenu_->insertAction(openProgramAction_, newProgramAction_);
    // The new program is shown at once, wherever it was asked for.
    connect(newProgramAction_, &QAction::triggered, this, [this] {
        pages_->setCurrentWidget(programPage_);
        programPage_->NewProgram();
        programPage_->FocusEditor();
    });

    const std::pair<QAction*, TCommandIcon> icons[] = {
        {newProgramAction_, TCommandIcon::New},       {openTableAction_, TCommandIcon::Open},
        {openProgramAction_, TCommandIcon::Open},     {saveTableAction_, TCommandIcon::Save},
        {saveProgramAction_, TCommandIcon::Save},     {saveTableAsAction_, TCommandIcon::SaveAs},
        {saveProgramAsAction_, TCommandIcon::SaveAs}, {runProgramAction_, TCommandIcon::Run},
        {stopProgramAction_, TCommandIcon::Stop},     {stepAction_, TCommandIcon::Step},
        {continueAction_, TCommandIcon::Continue},    {toggleBreakpointAction_, TCommandIcon::ToggleBreakpoint},
    };
    for (const auto& [action, icon] : icons) action->setIcon(CommandIcon(icon));
    // These the desktop's theme draws when it has them; without, the text stands alone.
    const std::pair<QAction*, const char*> themeIcons[] = {
        {closeTableAction_, "document-close"}, {closeProgramAction_, "document-close"},
        {exitAction_, "application-exit"},     {helpContentsAction_, "help-contents"},
        {aboutAction_, "help-about"},
    };
    for (const auto& [action, name] : themeIcons) action->setIcon(QIcon::fromTheme(QString::fromLatin1(name)));

    toolBar_ = new TMainToolBar(
        {*newProgramAction_, *openTableAction_, *saveTableAction_, *openProgramAction_, *saveProgramAction_,
         *runProgramAction_, *stopProgramAction_, *stepAction_, *continueAction_, *toggleBreakpointAction_},
        this);
    addToolBar(Qt::TopToolBarArea, toolBar_);
}
