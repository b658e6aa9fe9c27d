#include "LibraryBuffer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "Format.h"

namespace {

// Neither a level a library would write (about -4e-130 as a double) nor a likely sample.
constexpr unsigned char kGuardByte = 0xA5;
// A signalling NaN with a payload of its own: arithmetic gives quiet NaNs, and a library that
// copies this one in has copied it from us.
constexpr uint64_t kUnwrittenBits = 0x7FF4'A5A5'5A5A'A5A5;

bool IsUnwritten(double level) {
    return std::bit_cast<uint64_t>(level) == kUnwrittenBits;
}

}  // namespace

void FillGuardBand(void* band, size_t bytes) {
    std::fill_n(static_cast<unsigned char*>(band), bytes, kGuardByte);
}

bool GuardBandIntact(const void* band, size_t bytes) {
    const auto* begin = static_cast<const unsigned char*>(band);
    return std::all_of(begin, begin + bytes, [](unsigned char byte) { return byte == kGuardByte; });
}

std::string WrotePastResult(const char* call, int32_t capacity, const char* elements) {
    return Format("%s wrote past the %d %s it was given", call, capacity, elements);
}

double UnwrittenLevel() {
    return std::bit_cast<double>(kUnwrittenBits);
}

size_t CountWritten(const double* levels, size_t count) {
    return static_cast<size_t>(
        std::count_if(levels, levels + count, [](double level) { return !IsUnwritten(level); }));
}

std::string ClaimedResult(const char* call, int32_t claimed, size_t written) {
    return Format("%s claimed %d points but wrote %zu", call, claimed, written);
}
