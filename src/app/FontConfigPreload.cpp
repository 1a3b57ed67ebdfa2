#include "FontConfigPreload.h"

#ifdef VORN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TFontConfigPreload::TFontConfigPreload() {
#ifdef VORN_HAVE_FONTCONFIG
    // The configuration made here is the current one Qt's font database asks for later; loading it
    // twice at the same moment would only cost time, never give another result.
    reader_ = std::thread([] { FcInit(); });
#endif
}

TFontConfigPreload::~TFontConfigPreload() { Wait(); }

void TFontConfigPreload::Wait() {
    if (reader_.joinable()) reader_.join();
}
