// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first shown window, measured from outside: the caller passes the moment it
// started the process (nanoseconds of CLOCK_REALTIME); the probe prints the milliseconds until
// its window is exposed, then quits at once. "empty" shows a bare Qt main window, "label" the same
// with one line of text in it (what any window with text pays for its fonts), "vorn" the window as
// main.cpp creates it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "main_window/MainWindow.h"
#include "platform/FontConfigPreload.h"
#include "platform/FontSetup.h"

int main(int argc, char* argv[]) {
    if (argc != 3 || (std::strcmp(argv[1], "empty") != 0 && std::strcmp(argv[1], "label") != 0 &&
                      std::strcmp(argv[1], "vorn") != 0)) {
        std::fprintf(stderr, "usage: bench_app_startup_probe empty|label|vorn START_NS\n");
        return 2;
    }
    const long long started = std::atoll(argv[2]);
    const bool vorn = std::strcmp(argv[1], "vorn") == 0;
    std::optional<TFontConfigPreload> fontConfig;  // as main.cpp does
    if (vorn) fontConfig.emplace();
    if (vorn) QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);  // as main.cpp does
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn"));
    std::unique_ptr<QMainWindow> window;
    if (vorn) {
        fontConfig->Wait();
        LoadWindowFonts();
        window = std::make_unique<TMainWindow>();
    } else {
        window = std::make_unique<QMainWindow>();
        window->resize(526, 485);
        if (std::strcmp(argv[1], "label") == 0) window->setCentralWidget(new QLabel(QStringLiteral("Kels Vorn")));
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    std::printf("%.3f\n", static_cast<double>(now - started) / 1e6);
    std::fflush(stdout);
    std::_Exit(0);  // the measurement ends at the first shown window
}
