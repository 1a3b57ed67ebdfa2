// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/WindowStateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "main_window/WindowPlacement.h"
#include "platform/IniFile.h"

namespace {
constexpr const char* Section = "Window";
}

void TWindowStateFile::Load(QWidget& Window) const {
    const TIniFile ini(fileName_.toStdString());
    if (ini.ReadInteger(Section, "State", 0) != 0) {
        Window.setWindowState(Window.windowState() | Qt::WindowMaximized);
        return;
    }
    // Each value is applied before the next is read: a missing one keeps what the window has.
    Window.move(ini.ReadInteger(Section, "Left", Window.x()), Window.y());
    Window.move(Window.x(), ini.ReadInteger(Section, "Top", Window.y()));
    Window.resize(ini.ReadInteger(Section, "Width", Window.width()), Window.height());
    Window.resize(Window.width(), ini.ReadInteger(Section, "Height", Window.height()));
    KeepOnScreens(Window);
}

void TWindowStateFile::Save(const QWidget& Window) const {
    // The user's settings folder may not be there before the first save; a failure shows at the write.
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    TIniFile ini(fileName_.toStdString());
    const bool maximized = Window.isMaximized();
    ini.WriteString(Section, "State", maximized ? "1" : "0");
    if (!maximized) {
        ini.WriteInteger(Section, "Left", Window.x());
        ini.WriteInteger(Section, "Top", Window.y());
        ini.WriteInteger(Section, "Width", Window.width());
        ini.WriteInteger(Section, "Height", Window.height());
    }
    ini.UpdateFile();
}
