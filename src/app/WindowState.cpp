// The window-state file: the executable's path plus ".ini", section "Window".
#include "CalculatorU.h"
#include "IniFile.h"

namespace {
constexpr const char* Section = "Window";
}

QString TVornF::WindowStateFileName() const { return executablePath_ + QStringLiteral(".ini"); }

void TVornF::LoadWindowState() {
    const TIniFile ini(WindowStateFileName().toStdString());
    if (ini.ReadInteger(Section, "State", 0) != 0) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Each value is applied before the next is read: a missing one keeps what the window has.
    move(ini.ReadInteger(Section, "Left", x()), y());
    move(x(), ini.ReadInteger(Section, "Top", y()));
    resize(ini.ReadInteger(Section, "Width", width()), height());
    resize(width(), ini.ReadInteger(Section, "Height", height()));
}

void TVornF::SaveWindowState() {
    TIniFile ini(WindowStateFileName().toStdString());
    const bool maximized = isMaximized();
    ini.WriteString(Section, "State", maximized ? "1" : "0");
    if (!maximized) {
        ini.WriteInteger(Section, "Left", x());
        ini.WriteInteger(Section, "Top", y());
        ini.WriteInteger(Section, "Width", width());
        ini.WriteInteger(Section, "Height", height());
    }
    ini.UpdateFile();
}
