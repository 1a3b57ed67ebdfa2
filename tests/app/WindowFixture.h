// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real main window on the offscreen platform, with scripted dialogs and its INI file in a
// folder of its own. Its pages and widgets are reached by their object names.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ScriptedDialogs.h"
#include "database_page/DatabasePage.h"
#include "editor/CodeEditor.h"
#include "main_window/MainWindow.h"
#include "platform/HelpViewer.h"
#include "program_page/ProgramPage.h"
#include "record_page/RecordPage.h"
#include "table_grid/DatabaseGrid.h"
#include "table_grid/RecordGrid.h"

class WindowFixture : public testing::Test {
protected:
    QTemporaryDir folder;
    // The folder stands for the build tree, where the window keeps its state beside the executable.
    bool buildTree = QDir(folder.path()).mkdir(QStringLiteral("CMakeFiles"));
    TScriptedDialogs* dialogs = nullptr;  // owned by the window
    std::unique_ptr<TMainWindow> window;

    QString ExecutablePath() const { return folder.path() + QStringLiteral("/vorn"); }
    QString IniPath() const { return ExecutablePath() + QStringLiteral(".ini"); }
    QString PathInFolder(const QString& Name) const { return folder.path() + QLatin1Char('/') + Name; }

    TMainWindow& Create() {
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        TMainWindow::TOptions options;
        options.Dialogs = std::move(scripted);
        options.ExecutablePath = ExecutablePath();
        window = std::make_unique<TMainWindow>(std::move(options));
        return *window;
    }

    // Shows the window and makes it active, so its shortcuts reach it.
    void ShowActive() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Shows the window active on the Program page, the editor focused, as a user starts typing.
    void ShowEditorActive() {
        ShowActive();
        Pages().setCurrentWidget(&ProgramPage());
        Editor().setFocus();
        QApplication::processEvents();
    }

    void Destroy() { window.reset(); }

    void WriteFile(const QString& Path, const QByteArray& Bytes) {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Bytes);
    }

    static QByteArray ReadFile(const QString& Path) {
        QFile file(Path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    // The window's child of that class and object name; a missing one fails the test where it is asked for.
    template <class Widget>
    Widget& Child(const char* Name) const {
        auto* child = window->findChild<Widget*>(QString::fromLatin1(Name));
        if (!child) throw std::runtime_error(std::string("no child named ") + Name);
        return *child;
    }

    // A menu command as the menu gives it.
    void Trigger(const char* ActionName) const { Child<QAction>(ActionName).trigger(); }

    QTabWidget& Pages() const { return Child<QTabWidget>("pages"); }
    TDatabasePage& DatabasePage() const { return Child<TDatabasePage>("databasePage"); }
    TRecordPage& RecordPage() const { return Child<TRecordPage>("recordPage"); }
    TProgramPage& ProgramPage() const { return Child<TProgramPage>("programPage"); }
    QWidget& CreditsPage() const { return Child<QWidget>("creditsPage"); }
    TDatabaseGrid& DatabaseGrid() const { return *window->findChild<TDatabaseGrid*>(); }
    TRecordGrid& RecordGrid() const { return *window->findChild<TRecordGrid*>(); }
    TCodeEditor& Editor() const { return Child<TCodeEditor>("editor"); }
    TCodeEditor& OutputPane() const { return Child<TCodeEditor>("outputPane"); }
    QLabel& RunTimeLabel() const { return Child<QLabel>("runTimeLabel"); }
    // The help window, once Help > Content has opened it; none before.
    THelpViewer* HelpViewer() const { return window->findChild<THelpViewer*>(); }

    void SetProgram(const QString& Text) { Editor().setPlainText(Text); }

    // Program > Run, as F9 starts it.
    QString Run() {
        Trigger("runProgramAction");
        return window->StatusText();
    }

    QString LoggerText() const { return OutputPane().toPlainText(); }
};
