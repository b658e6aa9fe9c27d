/*
 * Opens a path, checks through fstat on the descriptor itself that it is a regular file, and hands
 * it over in a move-only handle that closes it.
 */
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace xemba_sim {

RegularFile::~RegularFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// The -1 left in the source keeps its destructor from closing the same descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

std::variant<RegularFile, OpenFailure> OpenRegularFile(const std::string& path, int flags,
                                                       mode_t mode) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        return OpenFailure{errno};
    }
    RegularFile file;
    // From here the handle owns the descriptor, so both refusals below close it; errno is copied
    // before that close can change it.
    file.m_fd = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return OpenFailure{errno};
    }
    if (!S_ISREG(status.st_mode)) {
        return OpenFailure{0};
    }
    file.m_size = status.st_size;
    return file;
}

}  // namespace xemba_sim
