// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table files: comma-separated values, the header row of field names first, CR LF after every row.
// The reader takes quotes as RFC 4180 does (see TableLineReader.h and TableFields.h), detects its
// delimiter anew at every read (TableDelimiter.h), writes into the table as it stands without
// emptying it first, and only ever grows it: cells the file does not name keep their texts. Bytes
// stay bytes: no character-set conversion, and a byte-order mark is the first cell's first bytes.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "documents/FileError.h"
#include "documents/RecordTable.h"

namespace vorn {

// Receives the written bytes in order, in pieces of any size.
using ByteSink = std::function<void(std::string_view Bytes)>;

// A table that keeps its file's extent (the window's) is written in the form of the file last read
// into it (RecordTable::FileForm): its delimiter, its first record's line end, whether the last record
// has one, its byte-order mark (read as the form's, not as the first cell's bytes), every field quoted
// when the first records quote every field, an empty cell as nothing when they write one so. A cell is
// then quoted when it holds the delimiter, a quote, a CR or an LF, and a line break inside it is the
// file's line end. A record of such a file written as its producer writes every record so gets back
// the bytes it was read from, and a changed record is written as that producer would write it; a
// record laid out otherwise kept its bytes when it was read (RecordTable::KeepRecordBytes), which are
// written while they still read as its row's cells.
// Any other table is written in Vorn's own form:
// The writer quotes an empty cell ("") and a cell holding a comma, a CR or an LF, beginning with a
// quote or, in the last column, ending with one; inside quotes a quote is doubled. Every other cell is
// written as it stands, as Vorn always wrote it. Only when the reader would then find another
// delimiter than the comma (or, in a single column, any delimiter) is every cell holding a semicolon,
// "#", TAB or "|" quoted as well. Every table but one holding a Ctrl+Z (which ends the text) so reads
// back cell for cell, its line breaks as CR LF.
// Creates or replaces the file with the whole table. The new content goes to a temporary file in the
// same folder, which replaces the old file only once completely written and flushed to disk; on any
// failure the old file stays as it was. Raises EFileError.
void WriteTableFile(const RecordTable& Table, const std::string& Path);
// The bytes of a table file, handed to Sink.
void WriteTable(const RecordTable& Table, const ByteSink& Sink);
// Whether WriteTable writes the table in the careful form, which its first rows decide.
bool WritesTableCarefully(const RecordTable& Table);
// WriteTable's steps in the given form.
void WriteTableInForm(const RecordTable& Table, bool Careful, const ByteSink& Sink);
// The same bytes in one string.
std::string TableFileText(const RecordTable& Table);

// For a writer that lays out a table's bytes row by row, as WriteTable does: one cell's bytes appended
// to Out, in the plain form or, with Careful, in the careful form.
void AppendTableCell(std::string& Out, std::string_view Text, bool LastColumn, bool Careful);
// One cell in the quoting of a file's form, as the writer above writes a table that keeps it, appended
// to Out. QuoteCandidates also quotes a cell that holds any delimiter candidate (',', ';', '#', TAB,
// '|'), for a record among those the delimiter's detection reads.
void AppendCellInFileForm(std::string& Out, std::string_view Text, const TableFileForm& Form,
                          bool QuoteCandidates = false);
// Whether WriteTable writes a table of ColCount columns in its careful form; OpenPlain gives the
// table's bytes in the plain form from the first on, each time it is called (only the first rows are
// read).
bool WritesCarefully(const std::function<std::function<std::string_view()>()>& OpenPlain, int ColCount);

// Reads the file into the table from cell (0, 0) on and gives the number of lines read. Raises
// EFileError when the file cannot be opened or read; the cells read before a failure stay set. A
// table that keeps its file's extent also keeps the bytes from a Ctrl+Z on, which its writer writes
// after its rows (ReadTableText too; not from a pipe).
int ReadTableFile(RecordTable& Table, const std::string& Path);
// The same rules over bytes held in memory.
int ReadTableText(RecordTable& Table, std::string_view Text);
// Hands the next piece of some bytes, valid until the next call; an empty piece ends them.
using BytePieces = std::function<std::string_view()>;
// The same rules over bytes read piece by piece, as from a file: OpenPieces gives the pieces from the
// first byte on each time it is called. It is called once: the bytes the delimiter detection reads
// from the start are held until the reading has passed them.
int ReadTablePieces(RecordTable& Table, const std::function<BytePieces()>& OpenPieces);
// The same over a part of a table whose delimiter is already known (a block or chunk of a larger
// table, led by its header line): the part's own first lines could suggest another.
int ReadTablePiecesWith(RecordTable& Table, const BytePieces& Pieces, char Delimiter);

// The reader's steps. Positions count from 1; 0 means none.
// The delimiter of a text: ',', ';', '#', '\t' or '|', or '\0', which leaves each record one field
// (see TableDelimiter.h).
char DetectDelimiter(std::string_view Text);
// The first position of Ch that does not stand beside another Ch; a first position counts only in a
// one-character text, a last position always counts.
std::size_t FindLoneChar(char Ch, std::string_view S);
std::size_t CountLoneChars(char Ch, std::string_view S);
// Every run of two or more double quotes becomes one (the former reader's rule, kept for callers).
std::string CollapseQuoteRuns(std::string_view S);

}  // namespace vorn
