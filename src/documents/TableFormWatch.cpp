// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/TableFormWatch.h"

#include "documents/TableFields.h"

namespace vorn {
namespace {
constexpr std::string_view ByteOrderMarkBytes = "\xEF\xBB\xBF";
}

std::string_view TableFormWatch::Add(std::string_view Record, char EndedBy) {
    if (records_ == 0) {
        firstEnd_ = EndedBy;
        if (Record.starts_with(ByteOrderMarkBytes)) {
            byteOrderMark_ = true;
            Record.remove_prefix(ByteOrderMarkBytes.size());
        }
    }
    lastEnd_ = EndedBy;
    if (records_ < SampleRecords) {
        // An empty line: in a file of one field to a record, that field written as nothing.
        if (Record.empty()) {
            if (delimiter_ == '\0') ++plainEmpty_;
        } else {
            SplitFields(Record, delimiter_, *this);
        }
    }
    ++records_;
    return Record;
}

// A field is quoted for a reason when it holds a line break or the delimiter (a quote calls Quote).
void TableFormWatch::Quoted(std::string_view Text) {
    quoted_ = true;
    bytes_ = bytes_ || !Text.empty();
    for (char byte : Text) {
        if (byte == '\r' || byte == '\n' || (byte == delimiter_ && byte != '\0'))
            needsQuotes_ = true;
        else if (byte == ',' || byte == ';' || byte == '#' || byte == '\t' || byte == '|')
            candidate_ = true;
    }
}

void TableFormWatch::EndField() {
    ++fields_;
    if (quoted_) {
        ++quotedFields_;
        // Another candidate is a reason of its own, for a file written carefully.
        if (bytes_ && !needsQuotes_ && !candidate_) ++needlessQuotes_;
        if (candidate_ && !needsQuotes_) ++candidateQuotes_;
    } else if (!bytes_) {
        ++plainEmpty_;
    }
    quoted_ = bytes_ = needsQuotes_ = candidate_ = false;
}

// A file quotes every field only where some field holds its quotes without needing them: an empty
// field and one with a quote, the delimiter or a line break are quoted in either form, so they alone
// never tell (and a file written without quote-all would otherwise read back as one).
TableFileForm TableFormWatch::Form(bool SawCrLf) const {
    TableFileForm form;
    form.Kept = true;
    form.Delimiter = delimiter_;
    form.ByteOrderMark = byteOrderMark_;
    form.FinalLineEnd = records_ == 0 || lastEnd_ != '\0';
    form.LineEnd = firstEnd_ == '\n' ? "\n" : firstEnd_ == '\r' && !SawCrLf ? "\r" : "\r\n";
    form.QuoteAll = fields_ > 0 && quotedFields_ == fields_ && needlessQuotes_ > 0;
    form.EmptyAsNothing = !form.QuoteAll && plainEmpty_ > 0;
    // A file that quotes a field for another delimiter candidate alone (as Vorn's careful form
    // does) has such fields quoted again.
    form.QuoteCandidates = !form.QuoteAll && candidateQuotes_ > 0;
    return form;
}

}  // namespace vorn
