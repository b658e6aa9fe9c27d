#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::string Reason(const std::string& path, int code) {
    return "Cannot write " + path + ": " + std::strerror(code);
}

// Fills the stream and closes it; the errno of the first of its writes, its flush, its sync (to
// disk) or its close that failed, or 0. errno is cleared first, so a failed write's is its own.
int WriteAndClose(std::FILE* out, const std::function<void(std::FILE*)>& fill, bool sync) {
    errno = 0;
    fill(out);
    int failure = std::ferror(out) ? (errno != 0 ? errno : EIO) : 0;
    if (failure == 0 && std::fflush(out) != 0) failure = errno;
    if (failure == 0 && sync && fsync(fileno(out)) != 0) failure = errno;
    if (std::fclose(out) != 0 && failure == 0) failure = errno;
    return failure;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file in `folder` that nobody else holds, with the permissions any new file gets (0666
// less the umask). Its name does not grow with the target's, which may be as long as allowed.
int CreateTemporary(const std::string& folder, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.sweepdemo-" + std::to_string(getpid()) + "-" +
               std::to_string(counter++) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::function<void(std::FILE* out)>& fill,
                    std::string& error) {
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = Reason(path, EISDIR);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        const int failure = out == nullptr ? errno : WriteAndClose(out, fill, false);
        if (failure == 0) return true;
        error = Reason(path, failure);
        return false;
    }
    if (exists && access(path.c_str(), W_OK) != 0) {
        error = Reason(path, errno);
        return false;
    }
    std::string target = path;
    if (exists) {
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                               &std::free);
        if (real) target = real.get();
    }
    std::string temporary;
    const int fd = CreateTemporary(FolderOf(target), temporary);
    if (fd < 0) {
        error = Reason(path, errno);
        return false;
    }
    // The replacement keeps the old file's permissions; where the file system has none to set,
    // it keeps those of a new file.
    if (exists) (void)fchmod(fd, existing.st_mode & 0777);
    std::FILE* out = fdopen(fd, "wb");
    int failure = 0;
    if (out == nullptr) {
        failure = errno;
        close(fd);
    } else {
        failure = WriteAndClose(out, fill, true);
    }
    if (failure == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
    if (failure == 0) return true;
    unlink(temporary.c_str());
    error = Reason(path, failure);
    return false;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    return WriteWholeFile(
        path, [bytes](std::FILE* out) { std::fwrite(bytes.data(), 1, bytes.size(), out); }, error);
}
