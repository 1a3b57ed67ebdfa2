// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/OutputFile.h"

#include "documents/AtomicFile.h"

namespace vorn {

// Hands the bytes to SaveOutputFile as a writer that calls its sink once with all of them.
void SaveOutputBytes(const std::string& Path, std::string_view Bytes) {
    SaveOutputFile(Path, [&](const std::function<void(std::string_view)>& Sink) { Sink(Bytes); });
}

}  // namespace vorn
