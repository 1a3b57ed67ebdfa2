// SPDX-License-Identifier: GPL-3.0-or-later
// The window-state file is outside input: any content reads without a crash, every integer
// reading is defined, and a key written is the key read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view content(reinterpret_cast<const char*>(Data), Size);
    (void)ParseIniInteger(content);
    TIniFile ini("/nonexistent/vorn.ini", content);
    for (const char* key : {"State", "Left", "Top", "Width", "Height"}) (void)ini.ReadInteger("Window", key, 7);
    ini.WriteString("Window", "Left", "5");
    ini.WriteInteger("window", "TOP", -6);
    if (ini.ReadInteger("Window", "Left", 0) != 5 || ini.ReadInteger("WINDOW", "top", 0) != -6) __builtin_trap();
    return 0;
}
