// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the help file is: beside the executable (the build tree, a portable copy), else where the
// installation puts it, share/vorn beside the executable's bin folder (not share/doc, which minimal
// systems leave out).
#include <QString>

// ExeFolder ends with its separator. When neither file is there, the one the viewer reports missing:
// the installed one for an executable in a bin folder, else the one beside it.
QString HelpFileLocation(const QString& ExeFolder);
