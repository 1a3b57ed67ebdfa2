// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes made in one piece (a picture) saved under a name the user gave: into what the name is. A
// regular file is replaced as a document is (its links, owner and attributes kept); a FIFO, a device
// or a link to one is written into, never replaced by a file.
#include <string>
#include <string_view>

namespace vorn {

// Raises an EFileError with the system's text ("No space left on device") when the bytes do not
// all arrive.
void SaveOutputBytes(const std::string& Path, std::string_view Bytes);

}  // namespace vorn
