// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names and descriptions for assistive technology of the window's own parts: the menu bar, the
// page tabs and the panels of the status bar. The pages name their own controls.
class QMainWindow;

void DescribeChrome(QMainWindow& Window);
