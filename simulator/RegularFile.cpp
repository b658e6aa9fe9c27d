#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace xemba_sim {

RegularFile::~RegularFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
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
    file.fd_ = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return OpenFailure{errno};
    }
    if (!S_ISREG(status.st_mode)) {
        return OpenFailure{0};
    }
    file.size_ = status.st_size;
    return file;
}

}  // namespace xemba_sim
