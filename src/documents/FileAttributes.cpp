// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/FileAttributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vorn {
namespace {

// The names of a file's extended attributes, NUL after each, from List (listxattr on a path or
// flistxattr on a descriptor); empty where the system keeps none.
template <typename Lister>
bool AttributeNames(const Lister& List, std::vector<char>& Names) {
    for (;;) {
        const ssize_t size = List(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        Names.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        const ssize_t got = List(Names.data(), Names.size());
        if (got >= 0) {
            Names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // ERANGE: the list grew meanwhile
    }
}

bool CopyAttribute(const char* From, int To, const char* Name) {
    std::vector<char> value;
    for (;;) {
        const ssize_t size = ::getxattr(From, Name, nullptr, 0);
        if (size < 0) return errno == ENODATA;  // gone meanwhile
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::getxattr(From, Name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return errno == ENODATA;
    }
    return ::fsetxattr(To, Name, value.data(), value.size(), 0) == 0;
}

bool Holds(const std::vector<char>& Names, const char* Name) {
    for (std::size_t at = 0; at < Names.size(); at += std::strlen(Names.data() + at) + 1)
        if (std::strcmp(Names.data() + at, Name) == 0) return true;
    return false;
}

// The new file gets the old one's attributes and no others: an access list it inherited from its
// folder would give the file readers it did not have.
bool CopyExtendedAttributes(const char* From, int To) {
    std::vector<char> names;
    std::vector<char> inherited;
    const auto listFrom = [From](char* List, std::size_t Size) { return ::listxattr(From, List, Size); };
    const auto listTo = [To](char* List, std::size_t Size) { return ::flistxattr(To, List, Size); };
    if (!AttributeNames(listFrom, names) || !AttributeNames(listTo, inherited)) return false;
    for (std::size_t at = 0; at < inherited.size(); at += std::strlen(inherited.data() + at) + 1) {
        const char* name = inherited.data() + at;
        if (!Holds(names, name) && ::fremovexattr(To, name) != 0 && errno != ENODATA) return false;
    }
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        if (!CopyAttribute(From, To, names.data() + at)) return false;
    }
    return true;
}

}  // namespace

bool CopyFileAttributes(const std::string& FromPath, int To) {
    struct stat from;
    struct stat to;
    if (::stat(FromPath.c_str(), &from) != 0 || ::fstat(To, &to) != 0) return false;
    if ((from.st_uid != to.st_uid || from.st_gid != to.st_gid) && ::fchown(To, from.st_uid, from.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (::fchmod(To, from.st_mode & 07777) != 0) return false;
    return CopyExtendedAttributes(FromPath.c_str(), To);
}

}  // namespace vorn
