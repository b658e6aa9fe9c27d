// The dialogs' number parser on any text: it accepts only finite numbers, ignores surrounding
// blanks, and reads back what FormatDouble writes.
#include <cmath>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseDouble(text);
    if (parsed) FUZZ_CHECK(std::isfinite(*parsed));

    // Blanks around the text change nothing.
    const auto padded = ParseDouble(" \t" + std::string(text) + "\r\n ");
    FUZZ_CHECK(padded.has_value() == parsed.has_value());
    if (parsed) FUZZ_CHECK(*padded == *parsed);

    // What a dialog shows, it reads back as the same number to its 15 digits.
    if (parsed) {
        const auto again = ParseDouble(FormatDouble(*parsed));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(std::abs(*again - *parsed) <= std::abs(*parsed) * 1e-14);
    }
    return 0;
}
