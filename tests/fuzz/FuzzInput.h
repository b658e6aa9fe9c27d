// The fuzzer's bytes read as the values a target needs. Once the bytes run out every value reads
// as zero (an empty text, a false flag), so any input, however short, is a complete run.
#ifndef SWEEPDEMO_TESTS_FUZZ_FUZZINPUT_H
#define SWEEPDEMO_TESTS_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_position >= m_size; }
    size_t Remaining() const { return m_size - m_position; }

    uint8_t Byte();
    bool Flag() { return (Byte() & 1) != 0; }
    int32_t Int32();
    // Any 64-bit pattern: NaNs with payloads, infinities and denormals included.
    double Double();
    // A value in [0, bound); bound > 0.
    uint32_t Below(uint32_t bound);
    // Up to maxLength bytes, any values (control characters and NUL included).
    std::string Text(size_t maxLength);

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

#endif
