#include "CallLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace xemba_sim {

CallLog::~CallLog() {
    Close();
}

void CallLog::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string CallLog::Open(const std::string& path) {
    if (path == path_ && (path.empty() || fd_ >= 0)) {
        return {};
    }
    Close();
    path_ = path;
    if (path.empty()) {
        return {};
    }
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return "not a regular file";
    }
    fd_ = fd;
    return {};
}

void CallLog::Write(std::string_view line) {
    if (fd_ < 0) {
        return;
    }
    // One write per line, straight to the file, so the log is complete even if the program
    // using us crashes.
    std::string text(line);
    text += '\n';
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // a full disk loses log lines, never a measurement
        }
        done += static_cast<size_t>(written);
    }
}

}  // namespace xemba_sim
