// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program files hold bytes as they stand. The editor shows them as UTF-8 when the whole file is
// valid UTF-8, and otherwise one character per byte (Latin-1), so that opening and saving a file
// gives back exactly its bytes whatever character set it was written in.
#include <QStringList>
#include <string>
#include <vector>

class TProgramTextCodec {
public:
    // Chooses the reading for this file's lines and remembers it for the next Encode.
    QStringList Decode(const std::vector<std::string>& Lines);
    // A file read one character per byte is written back the same way, unless the text now holds
    // a character beyond that range; everything else is written as UTF-8.
    std::vector<std::string> Encode(const QStringList& Lines) const;
    // A new, empty document is UTF-8.
    void Reset() { bytewise_ = false; }
    bool Bytewise() const { return bytewise_; }

private:
    bool bytewise_ = false;
};
