/*
 * Builds the wider values from single bytes, so the zero that Byte gives past the end reaches the
 * other readers without checks of their own.
 */
#include "FuzzInput.h"

#include <cstring>

uint8_t FuzzInput::Byte() {
    return Empty() ? 0 : m_data[m_position++];
}

int32_t FuzzInput::Int32() {
    uint32_t bits = 0;
    // The first byte is the most significant: 01 02 then the end gives 0x01020000.
    for (int k = 0; k < 4; ++k) bits = bits << 8 | Byte();
    int32_t value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double FuzzInput::Double() {
    uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits = bits << 8 | Byte();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t FuzzInput::Below(uint32_t bound) {
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits = bits << 8 | Byte();
    return bits % bound;
}

std::string FuzzInput::Text(size_t maxLength) {
    const size_t length = Byte() % (maxLength + 1);
    std::string text;
    for (size_t k = 0; k < length && !Empty(); ++k) text.push_back(static_cast<char>(Byte()));
    return text;
}
