// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/TestCloseHook.h"

#include <QTimer>
#include <QWidget>
#include <QtGlobal>

// Starts a one-shot timer for a valid, non-negative delay; with Window as its context, it lapses
// if Window is destroyed first.
void CloseWhenTestAsks(QWidget& Window) {
    bool valid = false;
    const int delay = qEnvironmentVariableIntValue("VORN_TEST_CLOSE_AFTER_MS", &valid);
    if (!valid || delay < 0) return;
    QTimer::singleShot(delay, &Window, [&Window] { Window.close(); });
}
