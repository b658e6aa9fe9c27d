#include "MessageFramer.h"

namespace scpi {

void MessageFramer::Keep(char c) {
    if (partial_.size() >= max_) {
        // Released, not only cleared: the limit is about memory.
        std::string().swap(partial_);
        // The rest of a block is dropped as a whole, newlines and all.
        if (state_ != State::BlockBytes) blockBytes_ = 0;
        state_ = State::Dropping;
        return;
    }
    partial_ += c;
}

void MessageFramer::Finish(std::vector<FramedMessage>& out) {
    if (state_ == State::Dropping) {
        out.push_back({std::string(), true});
    } else {
        if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
        out.push_back({std::move(partial_), false});
    }
    partial_.clear();
    state_ = State::Text;
}

void MessageFramer::Feed(std::string_view bytes, std::vector<FramedMessage>& out) {
    for (const char c : bytes) {
        switch (state_) {
            case State::Dropping:
                if (blockBytes_ > 0) {
                    --blockBytes_;
                } else if (c == '\n') {
                    Finish(out);
                }
                continue;
            case State::Text:
                if (c == '\n') {
                    Finish(out);
                    continue;
                }
                if (c == '"' || c == '\'') {
                    state_ = State::Quoted;
                    quote_ = c;
                } else if (c == '#') {
                    state_ = State::BlockDigitCount;
                }
                break;
            case State::Quoted:
                if (c == '\n') {  // an unclosed string still ends with its line
                    Finish(out);
                    continue;
                }
                if (c == quote_) state_ = State::Text;
                break;
            case State::BlockDigitCount:
                if (c >= '1' && c <= '9') {
                    lengthDigits_ = c - '0';
                    blockBytes_ = 0;
                    state_ = State::BlockLength;
                } else if (c == '\n') {
                    Finish(out);
                    continue;
                } else {
                    state_ = State::Text;  // #0 runs to the newline; #H is a number
                }
                break;
            case State::BlockLength:
                if (c < '0' || c > '9') {
                    // Not a block after all; the parser says so.
                    state_ = State::Text;
                    if (c == '\n') {
                        Finish(out);
                        continue;
                    }
                    break;
                }
                blockBytes_ = blockBytes_ * 10 + static_cast<size_t>(c - '0');
                if (--lengthDigits_ == 0)
                    state_ = blockBytes_ > 0 ? State::BlockBytes : State::Text;
                break;
            case State::BlockBytes:
                if (--blockBytes_ == 0) state_ = State::Text;
                break;
        }
        if (state_ != State::Dropping) Keep(c);
    }
}

}  // namespace scpi
