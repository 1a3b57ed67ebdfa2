// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A batch's table written in the form of the file it was read from. The batch lays its records out in
// Vorn's own form (comma, CR LF after every row, quoted where Vorn's reader needs it, every row as
// wide as the widest); the keeper takes those bytes back apart, sets each record beside the file's
// record it came from and writes, for a record whose cells are as read, the file's own bytes, line
// end included, and for a changed one its unchanged fields as they were and its changed cells in
// the file's form (TableFormWatch.h), with the record's own line end. Rows beyond the file's records (the table's smallest shape: a header alone,
// an empty file) are not the file's and are left out.
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/RecordTable.h"
#include "documents/TableDelimiter.h"
#include "documents/TableFile.h"
#include "documents/TableFormWatch.h"
#include "documents/TableRecordStream.h"

namespace vorn {

// Writes records of a table file again, each as the file holds it when its cells are as read, else
// with its fields as read kept and its changed cells in the file's form; keeps its buffers from one
// record to the next. A field that opens a quote it never closes (an ordinary quote only while no
// quote follows it in the text) is written anew, its quotes doubled, so a quote written after it
// cannot close it.
class RecordInFileForm {
public:
    RecordInFileForm(char Delimiter, const TableFileForm& Form) : delimiter_(Delimiter), form_(Form) {}
    // Appends to Out record Index of the file (0: the header line), read as Record ending with
    // LineEnd, whose cells are now Count texts given by Cell(i). Cells beyond the record's fields
    // that are empty are only the table's width.
    template <typename CellAt>
    void Append(std::string& Out, std::string_view Record, std::string_view LineEnd, long Index, std::size_t Count,
                const CellAt& Cell) {
        cells_.resize(std::max(cells_.size(), Count));
        for (std::size_t i = 0; i < Count; ++i) cells_[i] = Cell(i);
        AppendCells(Out, Record, LineEnd, Index, Count);
    }

private:
    void AppendCells(std::string& Out, std::string_view Record, std::string_view LineEnd, long Index,
                     std::size_t Count);

    char delimiter_;
    TableFileForm form_;
    std::vector<std::string_view> cells_;
    std::vector<std::string_view> fields_;  // the file's record: its fields' bytes
    std::vector<char> same_;                // and whether each reads as its cell
};

// The form of a table file whose delimiter is known, told from its first records as the window's
// Open tells it.
TableFileForm DetectTableFileForm(TableLineReader::PieceSource Source, char Delimiter);

class TableFormKeeper {
public:
    // Originals gives the table file's bytes from its first on, read by the same rules as the batch
    // read them (Extent). Without HeaderInOutput the output lacks the header line (a later piece of a
    // larger table), whose original is passed over.
    TableFormKeeper(TableLineReader::PieceSource Originals, TableExtent Extent, bool HeaderInOutput, ByteSink Sink);
    // The same over a block of a larger table, whose delimiter and form are known (DetectTableFileForm)
    // and whose first record is record FirstIndex of the table (0: the header line; passed over
    // without HeaderInOutput).
    TableFormKeeper(TableLineReader::PieceSource Originals, char Delimiter, const TableFileForm& Form,
                    long FirstIndex, bool HeaderInOutput, ByteSink Sink);
    TableFormKeeper(const TableFormKeeper&) = delete;
    TableFormKeeper& operator=(const TableFormKeeper&) = delete;

    // The next bytes of the batch's output, in pieces of any size.
    void Write(std::string_view Bytes);
    // The end of the output: everything is handed to the sink. Raises what the sink raises.
    void Finish();

    // A sink over the keeper, for the batch's writers.
    ByteSink Sink() {
        return [this](std::string_view Bytes) { Write(Bytes); };
    }

private:
    struct Original {
        std::string bytes;    // as the file holds them, without the line end
        std::string lineEnd;  // "\r\n", "\r", "\n", or none for a last record without one
        long index = 0;       // 0 for the header line
    };
    struct OriginalView {
        std::string_view bytes;
        std::string_view lineEnd;
        long index = 0;
        bool lineEndOpen = false;  // a CR whose LF, if any, the next read finds
    };
    void EndField();
    void EndRecord();
    bool NextOriginal(OriginalView& Out);
    bool ReadOriginal(std::string_view& Record);
    void Emit(std::string_view Bytes);
    void Flush();

    TableRecordStream originals_;
    ByteSink sink_;
    bool skipHeader_;
    bool started_ = false;
    bool originalsEnded_ = false;
    char delimiter_ = ',';
    TableFormWatch watch_{','};
    TableFileForm form_;
    bool sawCrLf_ = false;
    long read_ = 0;       // the records of the file read so far (the index of the next)
    bool watching_ = true;  // the records read tell the form
    char lastEnd_ = '\0'; // what ended the last one
    bool crWritten_ = false;  // the last record went out with a CR whose LF is not known yet
    std::deque<Original> ahead_;  // the first records, held while the form is told
    Original held_;
    // The output record being taken apart.
    enum class At { FieldStart, Bare, Quoted, QuoteSeen } at_ = At::FieldStart;
    bool skipLineFeed_ = false;
    std::vector<std::string> cells_;
    std::size_t cellCount_ = 0;
    std::string cell_;
    std::optional<RecordInFileForm> records_;  // once the form is known
    std::string out_;
};

}  // namespace vorn
