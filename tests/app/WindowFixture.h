#pragma once
// A real main window on the offscreen platform, with scripted dialogs and its INI file in a
// folder of its own.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "CalculatorU.h"
#include "ScriptedDialogs.h"
#include "mwCustomEdit.h"

class WindowFixture : public testing::Test {
protected:
    QTemporaryDir folder;
    TScriptedDialogs* dialogs = nullptr;  // owned by the window
    std::unique_ptr<TVornF> window;

    QString ExecutablePath() const { return folder.path() + QStringLiteral("/vorn"); }
    QString IniPath() const { return ExecutablePath() + QStringLiteral(".ini"); }
    QString PathInFolder(const QString& Name) const { return folder.path() + QLatin1Char('/') + Name; }

    TVornF& Create() {
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        TVornF::TOptions options;
        options.Dialogs = std::move(scripted);
        options.ExecutablePath = ExecutablePath();
        window = std::make_unique<TVornF>(std::move(options));
        return *window;
    }

    // Shows the window and makes it active, so its shortcuts reach it.
    void ShowActive() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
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

    void SetProgram(const QString& Text) { window->editor->setPlainText(Text); }

    // Program > Run, as F9 starts it.
    QString Run() {
        window->Run2Click();
        return window->StatusText();
    }

    QString LoggerText() const { return window->logger->toPlainText(); }
};
