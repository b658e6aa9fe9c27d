#include "LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "OutputPaths.h"
#include "WholeFile.h"

namespace {

// How long what was written may stay in memory before it is synced to disk.
constexpr auto kSyncEvery = std::chrono::seconds(1);
// The header of a log is its first lines; a file whose first bytes hold none is no log.
constexpr size_t kLongestHeader = 64 * 1024;
constexpr const char* kColumnsStart = "\ntimestamp_utc,";

}  // namespace

LogFile::~LogFile() {
    std::string error;
    Finish(error);
}

bool LogFile::Finish(std::string& error) {
    if (m_syncer.joinable()) {
        m_syncer.request_stop();
        m_syncer.join();
    }
    if (m_fd < 0) return true;
    int failure = m_syncFailure;
    if (failure == 0 && m_regular && fdatasync(m_fd) != 0) failure = errno;
    if (close(std::exchange(m_fd, -1)) != 0 && failure == 0) failure = errno;
    return failure == 0 || Fail(failure, error);
}

bool LogFile::Fail(int code, std::string& error) const {
    error = "Cannot write " + m_path + ": " + std::strerror(code);
    return false;
}

bool LogFile::Open(const std::string& path, bool append, std::string& error) {
    m_path = path;
    int pipe = -1;
    if (const int reason = WritableReason(path, pipe)) return Fail(reason, error);
    if (pipe >= 0) {
        m_fd = pipe;
        return true;
    }
    struct stat found {};
    const bool regular = stat(path.c_str(), &found) == 0 && S_ISREG(found.st_mode);
    if (!append || !regular) return true;
    m_fd = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (m_fd < 0) return Fail(errno, error);
    m_regular = true;
    return ReadHeader(error);
}

bool LogFile::ReadHeader(std::string& error) {
    std::string start(kLongestHeader, '\0');
    const ssize_t length = pread(m_fd, start.data(), start.size(), 0);
    if (length < 0) return Fail(errno, error);
    start.resize(static_cast<size_t>(length));
    // An empty file is a log not yet begun.
    if (start.empty()) return true;
    const size_t columns = start.find(kColumnsStart);
    const size_t end = columns == std::string::npos ? columns : start.find('\n', columns + 1);
    if (start.rfind("# sweepdemo-cli ", 0) != 0 || end == std::string::npos) {
        error = m_path + " is not a log of sweepdemo-cli: it cannot be appended to";
        return false;
    }
    m_existingHeader = start.substr(0, end + 1);
    // A log cut off inside a sweep (by a kill in the middle of its write) goes on after its last
    // whole sweep.
    const size_t points = start.find("\n# points: ");
    const long rows = points == std::string::npos ? 0 : std::atol(start.c_str() + points + 11);
    if (rows <= 0) {
        error = m_path + " is not a log of sweepdemo-cli: it names no number of points";
        return false;
    }
    const off_t whole = EndOfWholeSweeps(static_cast<off_t>(end + 1), rows);
    if (whole < 0) return Fail(errno, error);
    if (whole != lseek(m_fd, 0, SEEK_END) && ftruncate(m_fd, whole) != 0) return Fail(errno, error);
    m_size = whole;
    return true;
}

off_t LogFile::EndOfWholeSweeps(off_t from, long rows) const {
    std::vector<char> block(1 << 20);
    off_t at = from;
    off_t whole = from;
    long row = 0;
    for (;;) {
        const ssize_t length = pread(m_fd, block.data(), block.size(), at);
        if (length < 0) return -1;
        if (length == 0) return whole;
        for (const char* c = block.data(); c != block.data() + length; ++c) {
            if (*c == '\n' && ++row == rows) {
                row = 0;
                whole = at + (c - block.data()) + 1;
            }
        }
        at += length;
    }
}

bool LogFile::Append(std::string_view text, std::string& error) {
    {
        std::lock_guard lock(m_mutex);
        if (m_syncFailure != 0) return Fail(m_syncFailure, error);
    }
    if (m_fd < 0) {
        m_fd = WriteFirstAndKeepOpen(m_path, text, error);
        if (m_fd < 0) return false;
        struct stat found {};
        m_regular = fstat(m_fd, &found) == 0 && S_ISREG(found.st_mode);
        m_size = static_cast<off_t>(text.size());
    } else {
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t length = write(m_fd, text.data() + written, text.size() - written);
            if (length < 0) {
                const int code = errno;
                // The part of the text that went in is taken back.
                if (m_regular && written > 0) (void)ftruncate(m_fd, m_size);
                return Fail(code, error);
            }
            written += static_cast<size_t>(length);
        }
        m_size += static_cast<off_t>(text.size());
    }
    if (!m_regular) return true;
    if (!m_syncer.joinable()) {
        m_syncer = std::jthread([this](std::stop_token stop) { KeepSynced(stop); });
    }
    std::lock_guard lock(m_mutex);
    m_unsynced = true;
    m_wake.notify_one();
    return true;
}

// Syncs what was written as soon as it is, then rests a second: a quick series is synced once a
// second, and a slow one after every sweep.
void LogFile::KeepSynced(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    while (m_wake.wait(lock, stop, [this] { return m_unsynced; })) {
        m_unsynced = false;
        lock.unlock();
        const int failure = fdatasync(m_fd) == 0 ? 0 : errno;
        lock.lock();
        if (m_syncFailure == 0) m_syncFailure = failure;
        m_wake.wait_for(lock, stop, kSyncEvery, [] { return false; });
    }
}
