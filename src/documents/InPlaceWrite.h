// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving into the file itself, for the files a rename would change into another: one with a second
// hard link, one whose owner or attributes the saver cannot give a new file, one in a folder where
// no new file can be made. The new content is complete in a staged copy first, so a failing writer
// never touches the file; the copy is then written over the old bytes, the file cut to its length
// and synced, and only then is the save done.
#include <string>

namespace vorn {

// Writes the whole content of the open file Staged over the regular file Target; raises an
// EFileError naming ShownPath when the file cannot be opened, grown, written or synced.
void WriteInPlace(int Staged, const std::string& Target, const std::string& ShownPath);

}  // namespace vorn
