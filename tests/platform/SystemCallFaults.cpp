// Failures of the calls that end a file's write, on demand, for the writer's tests: linked into
// a test program, or preloaded (LD_PRELOAD) into another. A call does what the system does
// unless the environment asks otherwise:
//   SWEEPDEMO_FAIL_FSYNC=<errno>     fsync fails with that error
//   SWEEPDEMO_FAIL_RENAMEAT=<errno>  renameat fails with that error
//   SWEEPDEMO_HOLD_FSYNC=<file>      fsync writes the process's id into <file>, then waits for
//                                    ever, or until a signal ends the process
//   SWEEPDEMO_FIXED_RANDOM=<hex>     the first 8-byte getrandom after the variable is set to a
//                                    new value gives that number; the others the system's
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// The error the environment asks `variable`'s call to fail with, or 0.
int RequestedFailure(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? std::atoi(value) : 0;
}

void HoldIfAsked() {
    const char* marker = std::getenv("SWEEPDEMO_HOLD_FSYNC");
    if (marker == nullptr) return;
    const std::string pid = std::to_string(getpid());
    const int fd = open(marker, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        if (write(fd, pid.data(), pid.size()) < 0) std::perror(marker);
        close(fd);
    }
    for (;;) pause();
}

}  // namespace

extern "C" int fsync(int fd) {
    HoldIfAsked();
    if (const int failure = RequestedFailure("SWEEPDEMO_FAIL_FSYNC"); failure != 0) {
        errno = failure;
        return -1;
    }
    static auto* const real = Next<int(int)>("fsync");
    return real(fd);
}

extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName) {
    if (const int failure = RequestedFailure("SWEEPDEMO_FAIL_RENAMEAT"); failure != 0) {
        errno = failure;
        return -1;
    }
    static auto* const real = Next<int(int, const char*, int, const char*)>("renameat");
    return real(oldFolder, oldName, newFolder, newName);
}

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
    static std::string given;
    const char* fixed = std::getenv("SWEEPDEMO_FIXED_RANDOM");
    if (fixed == nullptr) {
        given.clear();
    } else if (length == sizeof(std::uint64_t) && given != fixed) {
        given = fixed;
        const std::uint64_t number = std::strtoull(fixed, nullptr, 16);
        std::memcpy(buffer, &number, sizeof number);
        return sizeof number;
    }
    static auto* const real = Next<ssize_t(void*, size_t, unsigned)>("getrandom");
    return real(buffer, length, flags);
}
