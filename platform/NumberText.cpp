/*
 * Parses with from_chars, which ignores the locale, and formats through Format, which fixes it.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

#include "Format.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading '+', which people do type.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "315 MHz" stops ptr before end and is refused; from_chars accepts "nan" and "inf", so
    // isfinite must turn them away.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Fifteen digits hide binary rounding: the double nearest 0.1 reads "0.1", where 17 digits would
// give 0.10000000000000001.
std::string FormatDouble(double value) {
    return Format("%.15g", value);
}
