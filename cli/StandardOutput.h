// The runner's standard output, which holds the CSV alone: a write of it, flushed at once so that
// a pipe sees each part as it is written.
#ifndef SWEEPDEMO_CLI_STANDARDOUTPUT_H
#define SWEEPDEMO_CLI_STANDARDOUTPUT_H

#include <cstdio>
#include <string>
#include <string_view>

// Writes `text` to `out` (the duplicate of standard output, or null when there is none) and
// flushes it; false, with the reason in `error`, when not all of it was written.
bool WriteToStandardOutput(std::FILE* out, std::string_view text, std::string& error);

#endif
