// What the progress lines on a terminal share.
#ifndef SWEEPDEMO_CLI_PROGRESSLINE_H
#define SWEEPDEMO_CLI_PROGRESSLINE_H

// Back to the start of the line and clear it.
inline constexpr const char* kWipeLine = "\r\033[K";

#endif
