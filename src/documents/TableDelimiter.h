// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the delimiter of a table file from its first records.
//
// The candidates are, in this order, the comma, the semicolon, "#", TAB and "|"; when none fits, the
// result is '\0' and every record is one field.
// Each candidate reads the first records (up to 20, or as far as the first 64 KiB reach) with the
// quote rules of the reader, two delimiters side by side enclosing an empty field. The candidate that
// splits the most of them into the same number of fields, two or more, wins; the earlier one on a
// tie. Where the first two lines (split at every CR and LF, quotes or not) choose a candidate by the
// rule Vorn always had (the lone count, a delimiter beside another of its kind not counting, the same
// in both lines and the highest, a later candidate only with a strictly greater count), and that
// candidate is among the best, it wins. A table that Vorn's writer wrote so reads back with the
// comma, or with none in a single column: the writer quotes the other candidates where they would win.
#include <functional>
#include <string>

#include "documents/TableLineReader.h"

namespace vorn {

// The delimiter by the two-line rule alone (step 1 without its check), '\0' when none fits.
char FirstTwoLinesDelimiter(TableLineReader::PieceSource Source);

// What the bytes are: a whole table, or a piece of a larger one (its header line, then records from
// further on, as GNU parallel hands them), which must decide on its own.
enum class TableExtent { Whole, Piece };

// The delimiter of a table, decided once for it: its blocks and chunks are read with it and never
// decide again. OpenPieces gives the bytes from the first on each time it is called (several times).
// A piece decides by the same rule, and where that finds none on its own first lines, by the same rule
// on the header line and each of its first records (up to 20) in turn, as if that record were the
// table's second line: the candidate found so for the most of them, at least half. A piece whose
// first record begins with an empty field, holds two delimiters side by side or a quoted line break
// so finds what the table found in its own first lines, and a table whose every record misleads the
// rule stays one field in every piece, as it is whole.
char DetectTableDelimiter(const std::function<TableLineReader::PieceSource()>& OpenPieces,
                          TableExtent Extent = TableExtent::Whole);

// Bytes that can be read once only, held from their start as far as they were read, so that the
// detection can read the first of them as often as it needs and the reading then go on from there.
class HeldPrefix {
public:
    explicit HeldPrefix(TableLineReader::PieceSource Source);
    HeldPrefix(const HeldPrefix&) = delete;
    HeldPrefix& operator=(const HeldPrefix&) = delete;
    // The bytes from the first on, read further as needed.
    TableLineReader::PieceSource FromStart();
    // All bytes from the first on, once: the held ones (which are then let go), then the rest.
    TableLineReader::PieceSource Rest();

private:
    TableLineReader::PieceSource source_;
    std::string bytes_;
    bool ended_ = false;
};

}  // namespace vorn
