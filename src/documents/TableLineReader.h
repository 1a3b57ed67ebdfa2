#pragma once
// Splits a table file's bytes into the reader's lines, reading them piece by piece.
// A line runs up to the next CR; an LF directly after that CR belongs to the line end, any other LF
// stays in the text. The text ends at its last byte or at the first Ctrl+Z; a line end just before the
// end starts no further line.
#include <cstddef>
#include <functional>
#include <string_view>

#include "documents/HeapBytes.h"

namespace vorn {

class TableLineReader {
public:
    // Hands the next piece of the bytes; an empty piece means the bytes are exhausted.
    // A piece stays valid until the next call.
    using PieceSource = std::function<std::string_view()>;

    explicit TableLineReader(PieceSource Source) : source_(std::move(Source)) {}

    // The next line, valid until the next call; false when the text has ended.
    bool Next(std::string_view& Line);
    // When the line Next gave last was gathered in a block of the reader's own (it ran over more than
    // one piece, or ended the text without a line end), hands over that block, the line's bytes at its
    // start, so the caller can keep them without a copy; else an empty pointer.
    HeapBytes TakeLine();

private:
    bool FetchPiece();
    void AppendPending(const char* Bytes, std::size_t Count);

    PieceSource source_;
    std::string_view piece_;
    std::size_t pos_ = 0;
    // A line that runs over more than one piece. A block grown for a long line is given back once the
    // line is done, so that it is not held through the rest of the file.
    HeapBytes pending_;
    std::size_t pendingSize_ = 0;
    std::size_t pendingCapacity_ = 0;
    bool pendingGiven_ = false;
    bool skipLineFeed_ = false;
    bool ended_ = false;
};

}  // namespace vorn
