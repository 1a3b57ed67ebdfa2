// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the system's font configuration on a thread of its own while the application connects to
// the display: the first text the window lays out would otherwise wait for it.
#include <thread>

class TFontConfigPreload {
public:
    TFontConfigPreload();
    ~TFontConfigPreload();
    TFontConfigPreload(const TFontConfigPreload&) = delete;
    TFontConfigPreload& operator=(const TFontConfigPreload&) = delete;

    // Returns once the configuration is read; the fonts are then asked for on the main thread only.
    void Wait();

private:
    std::thread reader_;
};
