// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the delimiter of a table file from its first records.
//
// The candidates are, in this order, the comma, the semicolon, "#", TAB and "|"; when none fits, the
// result is '\0' and every record is one field.
// 1. The first two lines (split at every CR and LF, quotes or not) decide as they always have: the
//    candidate whose lone count (a delimiter beside another of its kind does not count) is the same in
//    both lines and the highest wins, a later candidate only with a strictly greater count. When that
//    candidate also splits the first two records (read with it, quotes heeded) into the same number
//    of fields, two or more, it is the delimiter; a candidate other than the comma must moreover stand
//    outside quotes where the comma reads those records (in a file Vorn wrote, a quoted one is text).
// 2. Otherwise each candidate reads the first records (up to 20, quotes heeded) and the one whose
//    most frequent field count is shared by the most of them wins, ties again going to the earlier one
//    unless a later one splits into strictly more fields. The comma takes part when it splits any of
//    these records, so ragged rows and a single line still find it. Any other candidate takes part
//    only when it also fits the two-line rule and the checks of step 1 by itself: a file that Vorn
//    writes as a single column may hold those characters unquoted, and must not be split by them.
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
