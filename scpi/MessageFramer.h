// Cuts the bytes of a connection into program messages: each ends with a newline (a carriage
// return before it is dropped), except inside a quoted string or a definite-length block, whose
// bytes may be anything. A message longer than the limit is not kept: its bytes are dropped up to
// its newline, and it is reported once, so that a client cannot make the server hold more than
// the limit for it.
#ifndef SWEEPDEMO_SCPI_MESSAGEFRAMER_H
#define SWEEPDEMO_SCPI_MESSAGEFRAMER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scpi {

struct FramedMessage {
    std::string text;       // without its terminator; empty for an overlong one
    bool overlong = false;  // longer than the limit, and dropped
};

class MessageFramer {
public:
    explicit MessageFramer(size_t maxMessageBytes) : m_max(maxMessageBytes) {}

    // Appends the messages that these bytes complete to `out`.
    void Feed(std::string_view bytes, std::vector<FramedMessage>& out);
    // Bytes of an unfinished message held.
    size_t Pending() const { return m_partial.size(); }

private:
    enum class State { Text, Quoted, BlockDigitCount, BlockLength, BlockBytes, Dropping };
    void Keep(char c);
    void Finish(std::vector<FramedMessage>& out);

    size_t m_max;
    std::string m_partial;
    State m_state = State::Text;
    char m_quote = 0;
    int m_lengthDigits = 0;
    size_t m_blockBytes = 0;
};

}  // namespace scpi

#endif
