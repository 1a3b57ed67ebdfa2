// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form a table file's producer wrote it in, told from its records as they are read: its
// byte-order mark, the line end of its first record, whether its last one has one, and the quoting
// of its first records. The window's Open and every batch of vornc tell a file's form here, so that
// a table is written back the same way whichever of them writes it.
#include <cstddef>
#include <string_view>

#include "documents/RecordTable.h"

namespace vorn {

class TableFormWatch {
public:
    // The records whose quoting tells the file's.
    static constexpr int SampleRecords = 20;

    // Records split with Delimiter ('\0': one field to a record).
    explicit TableFormWatch(char Delimiter) : delimiter_(Delimiter) {}

    // The next record as the record scanner gave it, and what ended it ('\r', '\n' or '\0' for the
    // end of the text). The first record's byte-order mark belongs to the form: the record is given
    // back without it.
    std::string_view Add(std::string_view Record, char EndedBy);
    // Whether the first record began with a byte-order mark.
    bool ByteOrderMark() const noexcept { return byteOrderMark_; }
    // The form of the records so far; SawCrLf tells whether a CR that ended a record was followed by
    // an LF.
    TableFileForm Form(bool SawCrLf) const;

    // A record's fields, counted for the form (SplitFields calls these).
    void Plain(std::string_view Text) { bytes_ = bytes_ || !Text.empty(); }
    void Quoted(std::string_view Text);
    void Quote() { needsQuotes_ = true; }
    void EndField();

private:
    char delimiter_;
    int records_ = 0;
    char firstEnd_ = '\0';
    char lastEnd_ = '\0';
    bool byteOrderMark_ = false;
    std::size_t fields_ = 0;
    std::size_t quotedFields_ = 0;
    std::size_t needlessQuotes_ = 0;
    std::size_t plainEmpty_ = 0;
    std::size_t candidateQuotes_ = 0;  // quoted fields whose only reason is another candidate
    bool quoted_ = false;  // of the field being split
    bool bytes_ = false;
    bool needsQuotes_ = false;
    bool candidate_ = false;
};

}  // namespace vorn
