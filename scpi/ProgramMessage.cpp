/*
 * Parses one message in a single walk over its text. Read cuts it into units at each ';', ReadUnit
 * takes the header and the parameters, and ReadParameter picks a reader by the first character.
 * They share m_pos, and each leaves it just behind what it has taken. The first fault ends the
 * walk, with the units before it kept. Mnemonics, character data and units of measure are raised
 * to upper case, which later comparisons rely on; strings and blocks keep their bytes.
 */
#include "ProgramMessage.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace scpi {
namespace {

// A newline is not white here; outside strings and blocks it counts as an invalid byte.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
// Plain ranges do not depend on the locale and, unlike isalpha, are defined for a negative char.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A control character or a byte outside ASCII, which no part of the grammar but a string or a
// block may hold.
bool IsInvalidByte(char c) {
    // Where char is signed, a byte from 0x80 up is negative and would pass as a control character
    // without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r') || byte >= 0x7f;
}

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        unsigned min = 0, code = lead;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // c0 and c1 could only begin overlong forms, and leads from f5 up would lie beyond 10ffff,
        // so they are refused at once.
        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2, min = 0x80, code = lead & 0x1f;
        else if (lead >= 0xe0 && lead <= 0xef)
            length = 3, min = 0x800, code = lead & 0x0f;
        else if (lead >= 0xf0 && lead <= 0xf4)
            length = 4, min = 0x10000, code = lead & 0x07;
        else
            return false;
        if (i + length > text.size()) return false;
        // Each further byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac, which is not
        // below the 0x800 that three bytes must reach.
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

// Good for one message. It holds only a view, so the text must outlive it. The position goes back
// in just two places, both in ReadNumber.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    ProgramMessage Read() {
        ProgramMessage message;
        SkipWhite();
        // A blank message is no fault: it has no units.
        if (AtEnd()) return message;
        for (;;) {
            ProgramUnit unit;
            // A unit with a fault is not added, so `units` holds only complete ones.
            if (auto fault = ReadUnit(unit)) {
                message.fault = std::move(fault);
                return message;
            }
            message.units.push_back(std::move(unit));
            SkipWhite();
            if (AtEnd()) return message;
            // ReadUnit succeeds only at the end or at a ';', so no check is needed here.
            ++m_pos;  // the ';' that ReadUnit stopped at
            SkipWhite();
            if (AtEnd()) return message;  // a trailing ';' is allowed
        }
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // At the end this gives '\0', which is no letter, digit or blank, so loops that test Peek stop
    // there by themselves. Where the end and a real zero byte must be told apart, AtEnd is asked.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    void SkipWhite() {
        while (!AtEnd() && IsWhite(m_text[m_pos])) ++m_pos;
    }

    // The fault for the character at the position, when none of the grammar fits it.
    Error Unexpected(int otherwise, const char* what) const {
        if (!AtEnd() && IsInvalidByte(m_text[m_pos])) return {kInvalidCharacter, ""};
        return {otherwise, what};
    }

    std::optional<Error> ReadMnemonic(Mnemonic& mnemonic) {
        if (!IsLetter(Peek()))
            return Unexpected(kSyntaxError, "a mnemonic must begin with a letter");
        const size_t start = m_pos;
        while (!AtEnd() &&
               (IsLetter(m_text[m_pos]) || IsDigit(m_text[m_pos]) || m_text[m_pos] == '_')) {
            ++m_pos;
        }
        std::string_view word = m_text.substr(start, m_pos - start);
        // Digits at the end are the suffix: "MARK2" becomes MARK with suffix 2, while "MARK" has
        // none. Digits further in stay in the name.
        size_t digits = word.size();
        while (digits > 0 && IsDigit(word[digits - 1])) --digits;
        if (digits < word.size()) {
            const std::string_view number = word.substr(digits);
            int suffix = 0;
            const auto [end, ec] =
                std::from_chars(number.data(), number.data() + number.size(), suffix);
            // Only digits get this far, so a failure means a number too large for int.
            if (ec != std::errc() || end != number.data() + number.size()) {
                return Error{kHeaderSuffixOutOfRange, ""};
            }
            mnemonic.suffix = suffix;
            word = word.substr(0, digits);
        }
        // Measured after the suffix is cut off, so its digits do not count towards the limit.
        if (word.size() > kMaxMnemonicLength) return Error{kMnemonicTooLong, ""};
        for (const char c : word) mnemonic.name += Upper(c);
        return std::nullopt;
    }

    std::optional<Error> ReadUnit(ProgramUnit& unit) {
        // A common command has a single mnemonic; a ':' after it is not read as a path.
        if (Peek() == '*') {
            ++m_pos;
            unit.common = true;
            unit.header.emplace_back();
            if (auto fault = ReadMnemonic(unit.header.back())) return fault;
        } else {
            if (Peek() == ':') {
                unit.absolute = true;
                ++m_pos;
            }
            for (;;) {
                unit.header.emplace_back();
                if (auto fault = ReadMnemonic(unit.header.back())) return fault;
                if (Peek() != ':') break;
                ++m_pos;
            }
        }
        if (Peek() == '?') {
            unit.query = true;
            ++m_pos;
        }
        // Noted before the blanks are skipped, because parameters need one after the header:
        // "FREQ?1" is a syntax error. A ';' or the end needs none.
        const bool white = IsWhite(Peek());
        SkipWhite();
        if (AtEnd() || Peek() == ';') return std::nullopt;
        if (!white) return Unexpected(kSyntaxError, "a header ends with a blank, ';' or the end");
        // After a comma a parameter has to follow, so "1," ends in ReadParameter's syntax error.
        for (;;) {
            unit.parameters.emplace_back();
            if (auto fault = ReadParameter(unit.parameters.back())) return fault;
            SkipWhite();
            if (AtEnd() || Peek() == ';') return std::nullopt;
            if (Peek() != ',') return Unexpected(kInvalidSeparator, "");
            ++m_pos;
            SkipWhite();
        }
    }

    // One character decides. A word such as INF or NAN begins with a letter and is character data,
    // not a number.
    std::optional<Error> ReadParameter(Parameter& parameter) {
        const char c = Peek();
        if (IsDigit(c) || c == '+' || c == '-' || c == '.') return ReadNumber(parameter);
        if (IsLetter(c)) return ReadCharacterData(parameter);
        if (c == '"' || c == '\'') return ReadString(parameter);
        if (c == '#') return ReadHash(parameter);
        return Unexpected(kSyntaxError, "a parameter was expected");
    }

    // "-1.5e3 kHz" gives the number -1500 and the unit KHZ; the factor is applied later, when a
    // handler asks for a quantity.
    std::optional<Error> ReadNumber(Parameter& parameter) {
        parameter.kind = Parameter::Kind::Numeric;
        const size_t start = m_pos;
        if (Peek() == '+' || Peek() == '-') ++m_pos;
        size_t digits = 0;
        while (IsDigit(Peek())) ++m_pos, ++digits;
        if (Peek() == '.') {
            ++m_pos;
            while (IsDigit(Peek())) ++m_pos, ++digits;
        }
        // Digits on both sides of the point count together, so "5." and ".5" are numbers, but "."
        // and "-" are not.
        if (digits == 0) return Error{kNumericDataError, "a number needs a digit"};
        if (Peek() == 'E' || Peek() == 'e') {
            const size_t mark = m_pos;
            ++m_pos;
            if (Peek() == '+' || Peek() == '-') ++m_pos;
            if (!IsDigit(Peek())) {
                m_pos = mark;  // not an exponent: the suffix of a unit such as "E" would start here
            } else {
                while (IsDigit(Peek())) ++m_pos;
            }
        }
        std::string_view number = m_text.substr(start, m_pos - start);
        // from_chars accepts a leading minus but no plus.
        if (number.front() == '+') number.remove_prefix(1);
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), parameter.number);
        // from_chars leaves the number unchanged when it is out of range, so its error code has to
        // be tested and not just the value.
        if (ec == std::errc::result_out_of_range || !std::isfinite(parameter.number)) {
            return Error{kExponentTooLarge, ""};
        }
        if (ec != std::errc() || end != number.data() + number.size()) {
            return Error{kNumericDataError, ""};
        }
        // A suffix may follow after blanks: "100 MHZ".
        const size_t beforeWhite = m_pos;
        SkipWhite();
        if (!IsLetter(Peek())) {
            m_pos = beforeWhite;
            return std::nullopt;
        }
        const size_t unitStart = m_pos;
        while (IsLetter(Peek()) || Peek() == '/') ++m_pos;
        if (m_pos - unitStart > kMaxMnemonicLength) return Error{kInvalidSuffix, "suffix too long"};
        for (size_t k = unitStart; k < m_pos; ++k) parameter.unit += Upper(m_text[k]);
        return std::nullopt;
    }

    // Unlike a mnemonic, the word keeps its trailing digits: "trace1" becomes TRACE1, the name
    // TraceQuery compares with.
    std::optional<Error> ReadCharacterData(Parameter& parameter) {
        parameter.kind = Parameter::Kind::Character;
        const size_t start = m_pos;
        while (IsLetter(Peek()) || IsDigit(Peek()) || Peek() == '_') ++m_pos;
        if (m_pos - start > kMaxMnemonicLength) {
            return Error{kInvalidCharacterData, "character data too long"};
        }
        for (size_t k = start; k < m_pos; ++k) parameter.text += Upper(m_text[k]);
        return std::nullopt;
    }

    // Takes everything up to the closing quote, so a ';' or ',' inside does not separate anything.
    // 'it''s' gives it's.
    std::optional<Error> ReadString(Parameter& parameter) {
        parameter.kind = Parameter::Kind::String;
        const char quote = m_text[m_pos++];
        for (;;) {
            if (AtEnd()) return Error{kInvalidStringData, "the string is not closed"};
            const char c = m_text[m_pos++];
            if (c == quote) {
                if (Peek() != quote) break;
                ++m_pos;  // a doubled quote stands for one
            }
            parameter.text += c;
        }
        // Checked once the string is complete. A quote is ASCII and cannot be part of a longer
        // UTF-8 sequence, so the search byte by byte could not split one.
        if (!IsUtf8(parameter.text)) return Error{kInvalidStringData, "the string is not UTF-8"};
        return std::nullopt;
    }

    // A block (#<n><length><bytes>, or #0 up to the end) or a number in base 16, 8 or 2.
    std::optional<Error> ReadHash(Parameter& parameter) {
        ++m_pos;
        const char c = Upper(Peek());
        if (c == 'H' || c == 'Q' || c == 'B') return ReadBasedNumber(parameter, c);
        if (!IsDigit(c)) return Error{kInvalidBlockData, "'#' must be followed by a digit"};
        parameter.kind = Parameter::Kind::Block;
        const int lengthDigits = c - '0';
        ++m_pos;
        // With #0 the rest of the message is data, including any ';', so no parameter or unit can
        // follow it.
        if (lengthDigits == 0) {
            parameter.text = std::string(m_text.substr(m_pos));
            m_pos = m_text.size();
            return std::nullopt;
        }
        // Checked before the loop, which indexes the text without asking AtEnd.
        if (m_text.size() - m_pos < static_cast<size_t>(lengthDigits)) {
            return Error{kInvalidBlockData, "the length is cut short"};
        }
        size_t length = 0;
        // "#13a;b" has one length digit, a length of 3 and the text "a;b". Nine digits at most
        // keep the length from overflowing.
        for (int k = 0; k < lengthDigits; ++k, ++m_pos) {
            if (!IsDigit(m_text[m_pos]))
                return Error{kInvalidBlockData, "the length is not a number"};
            length = length * 10 + static_cast<size_t>(m_text[m_pos] - '0');
        }
        // Compared with what remains, which cannot overflow as m_pos + length might.
        if (m_text.size() - m_pos < length) {
            return Error{kInvalidBlockData, "the block is shorter than its length says"};
        }
        parameter.text = std::string(m_text.substr(m_pos, length));
        m_pos += length;
        return std::nullopt;
    }

    // "#HFF" is 255, "#Q17" is 15 and "#B101" is 5. No unit is read, so a word after the digits is
    // an invalid separator.
    std::optional<Error> ReadBasedNumber(Parameter& parameter, char base) {
        ++m_pos;
        const int radix = base == 'H' ? 16 : base == 'Q' ? 8 : 2;
        const size_t start = m_pos;
        while (!AtEnd() && std::isalnum(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
        const std::string_view digits = m_text.substr(start, m_pos - start);
        unsigned long long value = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, radix);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            return Error{kNumericDataError, ""};
        }
        parameter.kind = Parameter::Kind::Numeric;
        // A double holds whole numbers exactly up to 2^53; larger values may be rounded.
        parameter.number = static_cast<double>(value);
        return std::nullopt;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

}  // namespace

ProgramMessage ParseProgramMessage(std::string_view message) {
    return Reader(message).Read();
}

}  // namespace scpi
