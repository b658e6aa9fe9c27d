/*
 * Writes a text whole and flushes it, or puts the system's reason into words.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstring>

bool WriteToStandardOutput(std::FILE* out, std::string_view text, std::string& error) {
    // Cleared so that an older error is not reported; a failure that sets no errno is given as
    // EIO.
    errno = 0;
    if (out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
        std::fflush(out) == 0) {
        return true;
    }
    const int reason = out == nullptr ? EBADF : errno != 0 ? errno : EIO;
    error = std::string("Cannot write standard output: ") + std::strerror(reason);
    return false;
}
