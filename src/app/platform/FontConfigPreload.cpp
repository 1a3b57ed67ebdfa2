// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FontConfigPreload.h"

#include <system_error>

#ifdef VORN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TFontConfigPreload::TFontConfigPreload() {
#ifdef VORN_HAVE_FONTCONFIG
    // The configuration read here becomes the current one, which Qt's font database then uses
    // instead of reading it again.
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it first needs it.
    }
#endif
}

TFontConfigPreload::~TFontConfigPreload() { Wait(); }

void TFontConfigPreload::Wait() {
    if (reader_.joinable()) reader_.join();
}
