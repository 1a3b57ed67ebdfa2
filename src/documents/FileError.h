// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error raised when a document file cannot be opened, created, read or written.
// Its message holds the system's own description of the failure, for the window's error box.
#include <string>

#include "calc/Exceptions.h"

namespace vorn {

class EFileError : public Exception {
public:
    enum class Action { Open, Create, Read, Write };

    // ErrorCode is an errno value; the message reads e.g.
    // Cannot open file "data.csv". No such file or directory
    EFileError(Action What, std::string Path, int ErrorCode);

    const char* ClassName() const noexcept override { return "EFileError"; }
    Action What() const noexcept { return what_; }
    const std::string& Path() const noexcept { return path_; }
    int ErrorCode() const noexcept { return errorCode_; }
    // strerror(ErrorCode()) alone.
    const std::string& SystemText() const noexcept { return systemText_; }

private:
    Action what_;
    std::string path_;
    int errorCode_;
    std::string systemText_;
};

}  // namespace vorn
