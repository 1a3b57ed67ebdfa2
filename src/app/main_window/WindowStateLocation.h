// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window-state file lives. Beside the executable, with its name and ".ini", when that
// file is already there or the folder may be written (a portable copy); otherwise, as for a
// program installed where the user cannot write, in the user's settings folder:
// $XDG_CONFIG_HOME/vorn/vorn.ini, by default ~/.config/vorn/vorn.ini.
#include <QString>

QString WindowStateLocation(const QString& ExecutablePath);

// The file in the user's settings folder, whether or not it is used.
QString UserWindowStateFile();
