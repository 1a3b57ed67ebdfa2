// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/FileError.h"

#include <cstring>

namespace vorn {
namespace {

// Builds a file failure's message from a phrase for the attempted action, the quoted path and the
// system's text for the error code.
const char* ActionText(EFileError::Action What) {
    switch (What) {
        case EFileError::Action::Open: return "Cannot open file";
        case EFileError::Action::Create: return "Cannot create file";
        case EFileError::Action::Read: return "Cannot read file";
        case EFileError::Action::Write: return "Cannot write file";
    }
    return "Cannot use file";
}

}  // namespace

// The base class is initialised before the members, so Path is still whole when the message copies
// it and is moved from only afterwards.
EFileError::EFileError(Action What, std::string Path, int ErrorCode)
    : Exception(std::string(ActionText(What)) + " \"" + Path + "\". " + std::strerror(ErrorCode)),
      what_(What),
      path_(std::move(Path)),
      errorCode_(ErrorCode),
      systemText_(std::strerror(ErrorCode)) {}

}  // namespace vorn
