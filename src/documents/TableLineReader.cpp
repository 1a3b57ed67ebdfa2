#include "documents/TableLineReader.h"

#include <cstring>

namespace vorn {
namespace {

constexpr char CtrlZ = 26;

}  // namespace

bool TableLineReader::FetchPiece() {
    if (ended_) return false;
    piece_ = source_();
    pos_ = 0;
    if (piece_.empty()) {
        ended_ = true;
        return false;
    }
    if (const void* stop = std::memchr(piece_.data(), CtrlZ, piece_.size())) {
        piece_ = piece_.substr(0, static_cast<const char*>(stop) - piece_.data());
        ended_ = true;  // nothing after the Ctrl+Z is read
    }
    return true;
}

bool TableLineReader::Next(std::string_view& Line) {
    if (pendingGiven_) {
        pending_.clear();
        pendingGiven_ = false;
    }
    for (;;) {
        if (pos_ == piece_.size()) {
            if (!FetchPiece()) {
                if (pending_.empty()) return false;
                Line = pending_;
                pendingGiven_ = true;
                return true;
            }
            continue;
        }
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (piece_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* start = piece_.data() + pos_;
        std::size_t left = piece_.size() - pos_;
        const void* cr = std::memchr(start, '\r', left);
        if (cr == nullptr) {
            pending_.append(start, left);
            pos_ = piece_.size();
            continue;
        }
        std::size_t length = static_cast<const char*>(cr) - start;
        pos_ += length + 1;
        skipLineFeed_ = true;
        if (pending_.empty()) {
            Line = std::string_view(start, length);
        } else {
            pending_.append(start, length);
            Line = pending_;
            pendingGiven_ = true;
        }
        return true;
    }
}

}  // namespace vorn
