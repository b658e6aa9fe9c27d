#include "WholeFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>
#include <tuple>
#include <utility>

#include "TerminationSignals.h"

namespace {

using Fill = std::function<void(std::FILE* out)>;

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

std::string Reason(const std::string& path, int code) {
    return "Cannot write " + path + ": " + std::strerror(code);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// A name in a folder held open. Every call from here on starts at the folder, so that no path
// grows with the depth of the working folder or of a link's target.
struct Place {
    Descriptor folder;
    std::string name;
};

// "a/b" is b in a, "b" is b in the working folder, and "a/" is a itself; a relative folder
// starts at `base`. The errno of opening the folder, or 0.
int Open(int base, const std::string& path, Place& place) {
    if (path.empty()) return ENOENT;
    const size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (place.name.empty()) place.name.assign(1, '.');
    place.folder = Descriptor(openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return place.folder.Get() < 0 ? errno : 0;
}

int ReadLink(const Place& link, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length =
            readlinkat(link.folder.Get(), link.name.c_str(), buffer.data(), buffer.size());
        if (length < 0) return errno;
        if (static_cast<size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<size_t>(length));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Moves `place` along the links found there, as the system follows them, to what they lead
// to, which need not exist yet. The errno of a step that failed, or 0.
int FollowLinks(Place& place) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat found {};
        if (fstatat(place.folder.Get(), place.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(found.st_mode)) return 0;
        std::string target;
        if (const int failure = ReadLink(place, target); failure != 0) return failure;
        Place next;
        if (const int failure = Open(place.folder.Get(), target, next); failure != 0) {
            return failure;
        }
        place = std::move(next);
    }
    return ELOOP;
}

// Whether the name at `place` is `file` itself.
bool Holds(const Place& place, const struct stat& file) {
    struct stat found {};
    return fstatat(place.folder.Get(), place.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 &&
           found.st_dev == file.st_dev && found.st_ino == file.st_ino;
}

// Fills the stream and closes it; the errno of the first of its writes, its flush, its sync (to
// disk) or its close that failed, or 0. errno is cleared first, so a failed write's is its own.
// With `kept`, a duplicate of the descriptor is left there, open at the end of what was written.
int WriteAndClose(std::FILE* out, const Fill& fill, bool sync, int* kept) {
    errno = 0;
    fill(out);
    int failure = std::ferror(out) ? (errno != 0 ? errno : EIO) : 0;
    if (failure == 0 && std::fflush(out) != 0) failure = errno;
    if (failure == 0 && sync && fsync(fileno(out)) != 0) failure = errno;
    if (failure == 0 && kept != nullptr) {
        *kept = fcntl(fileno(out), F_DUPFD_CLOEXEC, 0);
        if (*kept < 0) failure = errno;
    }
    if (std::fclose(out) != 0 && failure == 0) failure = errno;
    if (failure != 0 && kept != nullptr && *kept >= 0) close(std::exchange(*kept, -1));
    return failure;
}

int WriteInPlace(const std::string& path, const Fill& fill, int* kept) {
    std::FILE* out = std::fopen(path.c_str(), "wbe");
    return out == nullptr ? errno : WriteAndClose(out, fill, false, kept);
}

// Random, so that no number of files left behind by writes that could not clean up (after
// SIGKILL, or a power cut) is ever in the way of the next; of one length, however long the
// target's name.
std::string TemporaryName() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t random = 0;
    if (getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        random = static_cast<std::uint64_t>(
                     std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (static_cast<std::uint64_t>(getpid()) << 40) ^ counter++;
    }
    char name[40];
    std::snprintf(name, sizeof name, ".sweepdemo-%016" PRIx64 ".tmp", random);
    return name;
}

// A new file beside `target` that nobody else holds, with the permissions any new file gets
// (0666 less the umask). Its name is held for the signal handlers before the file exists, so
// that no instant passes in which a signal could leave it behind.
int CreateTemporary(const Place& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName();
        HoldTemporaryFile(target.folder.Get(), name);
        const int fd = openat(target.folder.Get(), name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    ReleaseTemporaryFile();
    return -1;
}

// The replacement keeps what belonged to the old file. Root may give it back to its owner, and
// any user may keep a group of theirs; where the process may do neither, the file stays its
// own, as any file it makes. Where the file system has no permissions to set, it keeps those of
// a new file. The owner first: giving a file away may clear bits of its mode.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    std::ignore = fchown(fd, old.st_uid, old.st_gid) == 0 ||
                  fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    (void)fchmod(fd, old.st_mode & 0777);
}

// A log grows on in the file it put in place: the rename, too, is to survive a power cut. Where
// the file system cannot sync a folder, the rename is as safe as it can make it.
void SyncFolder(int folder) {
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

// The content in a new temporary file beside the target, synced to disk; the errno, or 0. On
// failure no temporary file is left. With `kept`, as WriteAndClose.
int WriteTemporary(const Place& target, const struct stat* existing, const Fill& fill,
                   std::string& temporary, int* kept) {
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return errno;
    if (existing != nullptr) KeepOwnerAndMode(fd, *existing);
    std::FILE* out = fdopen(fd, "wb");
    int failure = 0;
    if (out == nullptr) {
        failure = errno;
        close(fd);
    } else {
        failure = WriteAndClose(out, fill, true, kept);
    }
    if (failure != 0) unlinkat(target.folder.Get(), temporary.c_str(), 0);
    return failure;
}

int ReplaceWhole(const Place& target, const struct stat* existing, const Fill& fill, int* kept) {
    std::string temporary;
    int failure = WriteTemporary(target, existing, fill, temporary, kept);
    const int folder = target.folder.Get();
    if (failure == 0 && renameat(folder, temporary.c_str(), folder, target.name.c_str()) != 0) {
        failure = errno;
        unlinkat(folder, temporary.c_str(), 0);
    }
    if (failure == 0 && kept != nullptr) SyncFolder(folder);
    if (failure != 0 && kept != nullptr && *kept >= 0) close(std::exchange(*kept, -1));
    ReleaseTemporaryFile();
    return failure;
}

// Where the content of `path` goes: `place` with what exists there now, or `inPlace` for a
// target that is written through its name. The errno of a target refused, or 0.
int Resolve(const std::string& path, Place& place, struct stat& existing, bool& exists,
            bool& inPlace) {
    inPlace = false;
    if (const int failure = Open(AT_FDCWD, path, place); failure != 0) return failure;
    // What the system finds at the name, links followed: a link it will not follow is refused
    // with its reason.
    exists = fstatat(place.folder.Get(), place.name.c_str(), &existing, 0) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists && S_ISDIR(existing.st_mode)) return EISDIR;
    if (exists && !S_ISREG(existing.st_mode)) {
        inPlace = true;
        return 0;
    }
    if (const int failure = FollowLinks(place); failure != 0) return failure;
    // A name of an open file (/dev/fd/3) is a link whose text need not lead to that file any
    // more: such a file is written through the name, as the system finds it.
    if (exists && !Holds(place, existing)) {
        inPlace = true;
        return 0;
    }
    if (exists && faccessat(place.folder.Get(), place.name.c_str(), W_OK, 0) != 0) return errno;
    return 0;
}

int Write(const std::string& path, const Fill& fill, int* kept) {
    Place place;
    struct stat existing {};
    bool exists = false;
    bool inPlace = false;
    if (const int failure = Resolve(path, place, existing, exists, inPlace); failure != 0) {
        return failure;
    }
    if (inPlace) return WriteInPlace(path, fill, kept);
    return ReplaceWhole(place, exists ? &existing : nullptr, fill, kept);
}

Fill BytesFill(std::string_view bytes) {
    return [bytes](std::FILE* out) { std::fwrite(bytes.data(), 1, bytes.size(), out); };
}

// The files' temporaries, renamed together once all are whole.
class ReplacementSet {
public:
    ReplacementSet() { DeferTermination(); }
    ~ReplacementSet() {
        for (const Pending& pending : m_pending) {
            const int folder = pending.place.folder.Get();
            if (!pending.temporary.empty()) unlinkat(folder, pending.temporary.c_str(), 0);
            if (!pending.kept.empty()) unlinkat(folder, pending.kept.c_str(), 0);
        }
        ReleaseTemporaryFile();
        ResumeTermination();
    }
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    // The errno of a file that could not be made whole, or 0.
    int Add(const FileBytes& file) {
        Pending pending;
        struct stat existing {};
        bool exists = false;
        bool inPlace = false;
        if (const int failure = Resolve(file.path, pending.place, existing, exists, inPlace);
            failure != 0) {
            return failure;
        }
        if (inPlace) return WriteInPlace(file.path, BytesFill(file.bytes), nullptr);
        const int failure = WriteTemporary(pending.place, exists ? &existing : nullptr,
                                           BytesFill(file.bytes), pending.temporary, nullptr);
        pending.path = file.path;
        pending.existed = exists;
        if (failure == 0) m_pending.push_back(std::move(pending));
        return failure;
    }

    // Renames the temporaries over their targets, in order. Each old file is kept under a name
    // of its own until all are renamed, so that when a rename fails the files renamed before it
    // are put back as they were. The path and errno of a rename that failed, or 0.
    int Commit(std::string& failedPath) {
        for (size_t k = 0; k < m_pending.size(); ++k) {
            Pending& pending = m_pending[k];
            const int folder = pending.place.folder.Get();
            pending.kept = TemporaryName();
            if (linkat(folder, pending.place.name.c_str(), folder, pending.kept.c_str(), 0) != 0) {
                pending.kept.clear();  // no old file, or one the file system cannot keep so
            }
            if (renameat(folder, pending.temporary.c_str(), folder, pending.place.name.c_str()) !=
                0) {
                failedPath = pending.path;
                const int failure = errno;
                PutBack(k);
                return failure;
            }
            pending.temporary.clear();
        }
        return 0;
    }

private:
    // The targets of the first `count` files as they were before their renames.
    void PutBack(size_t count) {
        for (size_t k = 0; k < count; ++k) {
            Pending& pending = m_pending[k];
            const int folder = pending.place.folder.Get();
            // A file that was not there goes; one the file system could not keep stays new.
            if (pending.kept.empty()) {
                if (!pending.existed) unlinkat(folder, pending.place.name.c_str(), 0);
            } else if (renameat(folder, pending.kept.c_str(), folder, pending.place.name.c_str()) ==
                       0) {
                pending.kept.clear();
            }
        }
    }

    struct Pending {
        Place place;
        std::string temporary;  // the new content, until it is renamed over the target
        std::string kept;       // the old file's second name, while the set is committed
        std::string path;
        bool existed = false;  // a file was at the target before
    };
    std::vector<Pending> m_pending;
};

}  // namespace

bool WriteWholeFile(const std::string& path, const Fill& fill, std::string& error) {
    const int failure = Write(path, fill, nullptr);
    if (failure == 0) return true;
    error = Reason(path, failure);
    return false;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    return WriteWholeFile(path, BytesFill(bytes), error);
}

bool WriteWholeFiles(const std::vector<FileBytes>& files, std::string& error) {
    ReplacementSet set;
    for (const FileBytes& file : files) {
        if (const int failure = set.Add(file); failure != 0) {
            error = Reason(file.path, failure);
            return false;
        }
    }
    std::string failedPath;
    if (const int failure = set.Commit(failedPath); failure != 0) {
        error = Reason(failedPath, failure);
        return false;
    }
    return true;
}

int WriteFirstAndKeepOpen(const std::string& path, std::string_view first, std::string& error) {
    int kept = -1;
    const int failure = Write(path, BytesFill(first), &kept);
    if (failure == 0) return kept;
    error = Reason(path, failure);
    return -1;
}

bool CreateReplacementFile(const std::string& path, ReplacementFile& file, std::string& error) {
    Place place;
    int failure = Open(AT_FDCWD, path, place);
    if (failure == 0) failure = FollowLinks(place);
    struct stat existing {};
    const bool exists =
        failure == 0 && fstatat(place.folder.Get(), place.name.c_str(), &existing, 0) == 0;
    if (failure == 0 && exists && !S_ISREG(existing.st_mode)) failure = EINVAL;
    // The folder stays open for the signal handlers as long as the file is held.
    Descriptor folder(failure == 0 ? fcntl(place.folder.Get(), F_DUPFD_CLOEXEC, 0) : -1);
    if (failure == 0 && folder.Get() < 0) failure = errno;
    place.folder = std::move(folder);
    std::string name;
    const int fd = failure == 0 ? CreateTemporary(place, name) : -1;
    if (failure == 0 && fd < 0) failure = errno;
    if (failure != 0) {
        error = Reason(path, failure);
        return false;
    }
    if (exists) KeepOwnerAndMode(fd, existing);
    close(fd);
    file.folder = place.folder.Release();
    file.name = name;
    file.target = place.name;
    file.temporary = "/proc/self/fd/" + std::to_string(file.folder) + "/" + name;
    return true;
}
