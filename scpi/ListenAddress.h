// The address --listen names: HOST:PORT, the host a name, an IPv4 address or an IPv6 address in
// brackets, the port 0 to 65535 (0 picks a free one).
#ifndef SWEEPDEMO_SCPI_LISTENADDRESS_H
#define SWEEPDEMO_SCPI_LISTENADDRESS_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scpi {

struct ListenAddress {
    std::string host = "127.0.0.1";
    uint16_t port = 5025;
};

// Nothing when the text is not of that form.
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

}  // namespace scpi

#endif
