// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window-state file lives. Beside the executable, with its name and ".ini", only when
// that file is already there (a portable copy) or the executable is in its build tree; otherwise
// in the user's settings folder, $XDG_CONFIG_HOME/vorn/vorn.ini, by default ~/.config/vorn/vorn.ini.
// An installed window never writes into the folder of its executable, even as root.
#include <QString>

QString WindowStateLocation(const QString& ExecutablePath);

// The user's settings folder by the XDG base directory rules: $XDG_CONFIG_HOME when it is an
// absolute path (a relative one is ignored), else ~/.config, the home from $HOME or, when that is
// unset or empty, from the password database. Empty when there is no home at all.
QString UserConfigFolder();

// The file in the user's settings folder, whether or not it is used.
QString UserWindowStateFile();
