// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a file is besides its bytes: its owner and group, its permission bits, its access control
// list and other extended attributes. A file that replaces another by a rename must carry them over,
// or the save quietly changes who may read the file.
#include <string>

namespace vorn {

// Gives the file open as To the owner, group, permission bits and extended attributes (an access
// control list is one) of the file at FromPath. False when any of them cannot be given (another
// user's file saved by one who may not give files away): the replacement would not be the same file.
bool CopyFileAttributes(const std::string& FromPath, int To);

}  // namespace vorn
