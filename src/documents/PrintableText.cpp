// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PrintableText.h"

namespace vorn {

std::string PrintableText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r' || c == '\n') {
            // A line break inside a message, as the expression engine puts one before the expression.
            shown += ' ';
            while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 32 || byte == 127) {
            static const char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace vorn
