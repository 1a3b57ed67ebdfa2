// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icons of the window's commands: the desktop's icon theme gives them where it has them, and
// Vorn's own small drawings, compiled in, stand in where it has not.
#include <QIcon>

enum class TCommandIcon {
    New,
    Open,
    Save,
    SaveAs,
    Run,
    Stop,
    Step,
    Continue,
    ToggleBreakpoint,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Find,
    Replace,
    GoToLine,
};

QIcon CommandIcon(TCommandIcon Icon);

// Vorn's own drawing of the icon, whatever the theme holds.
QIcon BundledCommandIcon(TCommandIcon Icon);
