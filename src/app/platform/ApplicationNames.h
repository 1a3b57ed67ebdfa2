// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the application is called. Its name is the lower-case "vorn", the executable's and the
// desktop entry's, which also names its settings folder ($XDG_CONFIG_HOME/vorn); its title,
// "Vorn", is what the user reads on message boxes.
#include <QString>

// Sets the application's name, no organisation (so the settings folder is the name alone) and
// the desktop entry it is started from. Callable before the application object exists.
void SetApplicationNames();

QString ApplicationTitle();

// The author's name the build sets, or, when it sets none, "the Vorn developers" in the window's
// language.
QString AuthorName();
