#pragma once
// Replacing a file so that it is never lost: the new content is written to a temporary file in the same
// folder, flushed and synced, and only then renamed over the old file.
#include <functional>
#include <string>
#include <string_view>

#include "documents/FileError.h"

namespace vorn {

// Calls Write with a sink for the new content. When Write throws or any write, sync or rename fails,
// the temporary file is removed, the old file stays as it was, and the error propagates (an
// EFileError for the file's own failures). A new file gets the usual permissions; a replaced file
// keeps its permission bits.
void SaveFileAtomically(const std::string& Path,
                        const std::function<void(const std::function<void(std::string_view)>& Sink)>& Write);

}  // namespace vorn
