#include "documents/TableLineReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vorn {
namespace {

constexpr char CtrlZ = 26;
constexpr std::size_t KeptPendingCapacity = 1 << 20;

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

void TableLineReader::AppendPending(const char* Bytes, std::size_t Count) {
    if (Count == 0) return;
    if (Count > pendingCapacity_ - pendingSize_) {
        const std::size_t capacity = std::max({pendingCapacity_ * 2, pendingSize_ + Count, std::size_t(256)});
        void* grown = std::realloc(pending_.get(), capacity);
        if (grown == nullptr) throw std::bad_alloc();
        (void)pending_.release();
        pending_.reset(static_cast<char*>(grown));
        pendingCapacity_ = capacity;
    }
    std::memcpy(pending_.get() + pendingSize_, Bytes, Count);
    pendingSize_ += Count;
}

HeapBytes TableLineReader::TakeLine() {
    if (!pendingGiven_) return {};
    pendingGiven_ = false;
    pendingSize_ = pendingCapacity_ = 0;
    return std::move(pending_);
}

bool TableLineReader::Next(std::string_view& Line) {
    if (pendingGiven_) {
        pendingSize_ = 0;
        pendingGiven_ = false;
        if (pendingCapacity_ > KeptPendingCapacity) {
            pending_.reset();
            pendingCapacity_ = 0;
        }
    }
    for (;;) {
        if (pos_ == piece_.size()) {
            if (!FetchPiece()) {
                if (pendingSize_ == 0) return false;
                Line = std::string_view(pending_.get(), pendingSize_);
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
            AppendPending(start, left);
            pos_ = piece_.size();
            continue;
        }
        std::size_t length = static_cast<const char*>(cr) - start;
        pos_ += length + 1;
        skipLineFeed_ = true;
        if (pendingSize_ == 0) {
            Line = std::string_view(start, length);
        } else {
            AppendPending(start, length);
            Line = std::string_view(pending_.get(), pendingSize_);
            pendingGiven_ = true;
        }
        return true;
    }
}

}  // namespace vorn
