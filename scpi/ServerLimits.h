// What the server holds for its clients at most.
#ifndef SWEEPDEMO_SCPI_SERVERLIMITS_H
#define SWEEPDEMO_SCPI_SERVERLIMITS_H

#include <cstddef>

namespace scpi {

inline constexpr size_t kMaxConnections = 16;
// The longest message line; a longer one is refused with a command error.
inline constexpr size_t kMaxMessageBytes = size_t{1} << 20;
// A client that does not read its responses is not read from while this much waits for it.
inline constexpr size_t kMaxOutgoingBytes = size_t{4} << 20;

}  // namespace scpi

#endif
