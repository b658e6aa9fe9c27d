/*
 * Splits HOST:PORT at its last colon and gives nothing at all for a text that does not fit.
 */
#include "ListenAddress.h"

#include <charconv>

namespace scpi {

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
    // "[::1]:5025" splits into "[::1]" and "5025".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return std::nullopt;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return std::nullopt;  // an IPv6 address needs its brackets
    }
    ListenAddress address;
    address.host = std::string(host);
    // from_chars refuses signs, blanks and values over 65535 for this uint16_t; comparing `end`
    // turns down "5025x".
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size()) return std::nullopt;
    return address;
}

}  // namespace scpi
