// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text from outside (a file name, a message holding one) as one line of a terminal shows it, so
// that a hostile name cannot move the cursor, clear the screen or change the title.
#include <string>
#include <string_view>

namespace vorn {

// A run of CRs and LFs becomes one blank, TAB is written as \t and the other control characters
// (and DEL) as \xHH; all other bytes stay.
std::string PrintableText(std::string_view text);

}  // namespace vorn
