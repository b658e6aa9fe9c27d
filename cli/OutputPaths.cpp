/*
 * Decides before a run whether its output paths can be used. CheckOutputPaths takes the paths in
 * order, asks WritableReason about each, then compares its Identity with those already accepted.
 * The first problem found ends the check. Regular files are not opened or created here; only a
 * pipe is opened, because opening is what shows whether it has a reader.
 */
#include "OutputPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Which file a path names: the file itself where it exists, else its folder and its name.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // empty for a file that exists

    bool operator==(const Identity&) const = default;
};

// Device and inode make hard links and symbolic links to one file compare equal. For a file yet to
// be made, the folder's identity and the last path component serve instead, so "out.csv" and
// "./out.csv" match. Nothing is returned for a character device, which may therefore be repeated.
std::optional<Identity> IdentityOf(const std::string& path) {
    struct stat found {};
    if (stat(path.c_str(), &found) == 0) {
        if (S_ISCHR(found.st_mode)) return std::nullopt;
        return Identity{found.st_dev, found.st_ino, {}};
    }
    if (stat(FolderOf(path).c_str(), &found) != 0) return std::nullopt;
    return Identity{found.st_dev, found.st_ino, path.substr(path.find_last_of('/') + 1)};
}

bool RefusesEveryWrite(const struct stat& device) {
    struct stat full {};
    return S_ISCHR(device.st_mode) && stat("/dev/full", &full) == 0 &&
           full.st_rdev == device.st_rdev;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// On success with a pipe, the caller owns the descriptor and must close it.
int WritableReason(const std::string& path, int& pipe) {
    pipe = -1;
    if (path.empty()) return ENOENT;
    if (path.back() == '/') return EISDIR;
    struct stat found {};
    if (stat(path.c_str(), &found) != 0) {
        // ENOENT may also mean that the folder is missing; the stat of the folder below tells the
        // two apart.
        if (errno != ENOENT) return errno;
        const std::string folder = FolderOf(path);
        struct stat place {};
        if (stat(folder.c_str(), &place) != 0) return errno;
        if (!S_ISDIR(place.st_mode)) return ENOTDIR;
        // Making an entry in a folder needs both write and search permission, tested for the
        // effective user as a real open would be.
        return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
    }
    if (S_ISDIR(found.st_mode)) return EISDIR;
    if (RefusesEveryWrite(found)) return ENOSPC;
    if (S_ISFIFO(found.st_mode)) {
        // Without a reader this fails at once (ENXIO) instead of waiting for one.
        pipe = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (pipe < 0) return errno;
        const int flags = fcntl(pipe, F_GETFL);
        // Non-blocking mode was needed only for the open; without it, later writes wait for a slow
        // reader instead of failing with EAGAIN.
        fcntl(pipe, F_SETFL, flags & ~O_NONBLOCK);
        return 0;
    }
    if (!S_ISREG(found.st_mode)) return 0;
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    // The replacement is made beside the file, where links lead.
    char* real = realpath(path.c_str(), nullptr);
    const std::string folder = FolderOf(real != nullptr ? std::string(real) : path);
    std::free(real);
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::optional<std::string> CheckOutputPaths(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, Identity>> named;
    for (const std::string& path : paths) {
        int pipe = -1;
        const int reason = WritableReason(path, pipe);
        if (pipe >= 0) close(pipe);
        if (reason != 0) return "Cannot write " + path + ": " + std::strerror(reason);
        const std::optional<Identity> identity = IdentityOf(path);
        // Without an identity there is nothing to compare, so the path is accepted.
        if (!identity) continue;
        for (const auto& [other, known] : named) {
            if (known == *identity) return other + " and " + path + " are the same file";
        }
        named.emplace_back(path, *identity);
    }
    return std::nullopt;
}
