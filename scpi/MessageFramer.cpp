/*
 * Feed takes each byte through a state machine whose state outlives the call, so a message may be
 * split at any point between two reads. Bytes that belong to a message go to Keep, which alone
 * enforces the limit; a newline that ends one goes to Finish, which delivers it and starts over in
 * Text. m_blockBytes counts the block bytes still to come, both in BlockBytes and while Dropping.
 */
#include "MessageFramer.h"

namespace scpi {

void MessageFramer::Keep(char c) {
    // Tested before the byte is added, so a message of exactly m_max bytes is kept. A carriage
    // return before the newline counts towards the limit.
    if (m_partial.size() >= m_max) {
        // Released, not only cleared: the limit is about memory.
        std::string().swap(m_partial);
        // The rest of a block is dropped as a whole, newlines and all.
        if (m_state != State::BlockBytes) m_blockBytes = 0;
        // Feed has already counted the current byte, so m_blockBytes is what remains of the block;
        // a half-read length was set to 0 above.
        m_state = State::Dropping;
        return;
    }
    m_partial += c;
}

void MessageFramer::Finish(std::vector<FramedMessage>& out) {
    if (m_state == State::Dropping) {
        out.push_back({std::string(), true});
    } else {
        if (!m_partial.empty() && m_partial.back() == '\r') m_partial.pop_back();
        out.push_back({std::move(m_partial), false});
    }
    // A string that was moved from has no specified content, so it is cleared before the next
    // message.
    m_partial.clear();
    m_state = State::Text;
}

void MessageFramer::Feed(std::string_view bytes, std::vector<FramedMessage>& out) {
    for (const char c : bytes) {
        switch (m_state) {
            case State::Dropping:
                if (m_blockBytes > 0) {
                    --m_blockBytes;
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
                    m_state = State::Quoted;
                    m_quote = c;
                } else if (c == '#') {
                    m_state = State::BlockDigitCount;
                }
                break;
            case State::Quoted:
                if (c == '\n') {  // an unclosed string still ends with its line
                    Finish(out);
                    continue;
                }
                if (c == m_quote) m_state = State::Text;
                break;
            case State::BlockDigitCount:
                if (c >= '1' && c <= '9') {
                    m_lengthDigits = c - '0';
                    m_blockBytes = 0;
                    m_state = State::BlockLength;
                } else if (c == '\n') {
                    Finish(out);
                    continue;
                } else {
                    m_state = State::Text;  // #0 runs to the newline; #H is a number
                }
                break;
            case State::BlockLength:
                if (c < '0' || c > '9') {
                    // Not a block after all; the parser says so.
                    m_state = State::Text;
                    if (c == '\n') {
                        Finish(out);
                        continue;
                    }
                    break;
                }
                // "#212" means two length digits and a block of 12 bytes: the count goes 1, then
                // 12. With at most nine digits it stays below 1,000,000,000.
                m_blockBytes = m_blockBytes * 10 + static_cast<size_t>(c - '0');
                // An empty block goes straight back to Text; BlockBytes decrements before it
                // tests, so a count of 0 would wrap.
                if (--m_lengthDigits == 0)
                    m_state = m_blockBytes > 0 ? State::BlockBytes : State::Text;
                break;
            case State::BlockBytes:
                if (--m_blockBytes == 0) m_state = State::Text;
                break;
        }
        if (m_state != State::Dropping) Keep(c);
    }
}

}  // namespace scpi
