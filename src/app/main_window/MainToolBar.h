// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar: the commands used most, as the menus give them. Its Open and Save act on the
// document of the page shown, as Ctrl+O and Ctrl+S do: the program on the Program page, the table
// on every other page.
#include <QToolBar>

class QAction;

class TMainToolBar final : public QToolBar {
    Q_OBJECT

public:
    // The menus' commands the toolbar shows and the ones its Open and Save pass on to.
    struct TCommands {
        QAction& NewProgram;
        QAction& OpenTable;
        QAction& SaveTable;
        QAction& OpenProgram;
        QAction& SaveProgram;
        QAction& Run;
        QAction& Stop;
        QAction& Step;
        QAction& Continue;
        QAction& ToggleBreakpoint;
    };

    TMainToolBar(TCommands Commands, QWidget* Parent);

    // Open and Save now act on the program (true) or on the table (false).
    void ActOnProgram(bool Program);

private:
    void AddShared(QAction& Action, const QString& ToolTip);
    // The menu command that the toolbar's Open or Save passes on to now.
    QAction& OpenTarget() const { return program_ ? commands_.OpenProgram : commands_.OpenTable; }
    QAction& SaveTarget() const { return program_ ? commands_.SaveProgram : commands_.SaveTable; }

    TCommands commands_;
    QAction* open_ = nullptr;
    QAction* save_ = nullptr;
    bool program_ = false;
};
