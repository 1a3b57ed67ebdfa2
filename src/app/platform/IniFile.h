// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A standard INI file: "[Section]" header lines, then "Key=Value" lines. Sections and keys match
// without regard to letter case. Lines this class does not understand are kept as they are.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when the file cannot be written; the message is "Unable to write to " + the path.
class EIniFileError : public std::runtime_error {
public:
    explicit EIniFileError(const std::string& Path);
};

// A decimal integer with an optional sign and leading blanks, or hexadecimal after "0x", "0X" or
// "$" (up to 32 bits, read as a signed 32-bit value); nothing for any other text or an overflow.
std::optional<int> ParseIniInteger(std::string_view Text);

class TIniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(std::string Path);
    // The content given as text, to be written to Path by UpdateFile.
    TIniFile(std::string Path, std::string_view Content);

    const std::string& FileName() const { return path_; }
    std::optional<std::string> ReadString(std::string_view Section, std::string_view Key) const;
    int ReadInteger(std::string_view Section, std::string_view Key, int Default) const;

    // Changes the content held in memory; UpdateFile writes it.
    void WriteString(std::string_view Section, std::string_view Key, const std::string& Value);
    void WriteInteger(std::string_view Section, std::string_view Key, int Value);
    // Removes the section's header and every line up to the next section; other lines stay.
    void EraseSection(std::string_view Section);
    // Replaces the file with the content once it is completely written; raises EIniFileError.
    void UpdateFile() const;

private:
    void SetContent(std::string_view Content);

    std::string path_;
    std::string text_;  // every line with its CR LF
};
