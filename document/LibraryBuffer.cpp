#include "LibraryBuffer.h"

#include <algorithm>

#include "Format.h"

namespace {

// Neither a level a library would write (about -4e-130 as a double) nor a likely sample.
constexpr unsigned char kGuardByte = 0xA5;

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
