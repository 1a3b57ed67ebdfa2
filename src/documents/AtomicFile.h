// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file so that it is never lost: the new content is written to a temporary file in the same
// folder, flushed and synced, and only then renamed over the old file. A file that a rename would turn
// into another (one of several hard links, another user's file, a file in a folder the user may not
// write) is written over in place instead, from a complete copy of the new content.
#include <functional>
#include <string>
#include <string_view>

#include "documents/FileError.h"

namespace vorn {

using SaveWriter = std::function<void(const std::function<void(std::string_view)>& Sink)>;

// Calls Write with a sink for the new content. When Write throws or any write, sync or rename fails,
// no temporary file is left, the old file stays as it was, and the error propagates (an EFileError
// for the file's own failures, with the system's text).
// - A regular file, or none: replaced atomically. A new file gets the usual permissions; a replaced
//   file keeps its owner, group, permission bits, access control list and extended attributes. A
//   file with more than one hard link, or one whose owner or attributes cannot be given to a new
//   file, or that has no folder a new file can be made in, keeps its inode: the complete new content
//   is written over it, cut to length and synced (every link then sees it). A file the user may
//   not write is refused ("Permission denied").
// - A symbolic link: the file it leads to is saved the same way, and the link stays a link.
// - A folder ("Is a directory"), a FIFO, a device or a socket ("Operation not supported") is
//   refused: it is never replaced by a file.
void SaveFileAtomically(const std::string& Path, const SaveWriter& Write);

// The same, except that a FIFO, a device or a socket is written straight into, as an output named
// on a command line (a pipe, /dev/stdout) is meant to be; a failed write raises an EFileError.
void SaveOutputFile(const std::string& Path, const SaveWriter& Write);

}  // namespace vorn
