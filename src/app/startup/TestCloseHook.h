// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For tests that run the shipped window as a process on a headless display: with
// VORN_TEST_CLOSE_AFTER_MS=N in the environment the window is closed N milliseconds after start,
// through its own close (as the close button does), so it saves its state as on a user's close.
class QWidget;

void CloseWhenTestAsks(QWidget& Window);
