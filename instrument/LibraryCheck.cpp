// The check of the libxemba.so.1 that this process loaded: in the instrument host, which loads
// it, and in a test that links a library in.
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "InstrumentLibrary.h"
#include "XembaOperations.h"

// The ELF header of the program itself, which the linker places for us.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace {

constexpr const char* kSoname = "libxemba.so.1";
// Every library exports the same ten operations; only the simulator exports this as well.
constexpr const char* kSimulatorMarker = "xemba_sim_identity";

// The libxemba.so.1 the process has loaded, held while this lives; it never loads one.
class LoadedLibrary {
public:
    LoadedLibrary() : m_handle(dlopen(kSoname, RTLD_LAZY | RTLD_NOLOAD)) {}
    ~LoadedLibrary() {
        if (m_handle != nullptr) dlclose(m_handle);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    explicit operator bool() const { return m_handle != nullptr; }
    // Looks in the library and what it depends on, never in the program.
    void* Find(const char* name) const { return dlsym(m_handle, name); }
    // Whether the symbol of that name is code: one exported as data would be jumped into.
    bool IsFunction(void* address) const {
        Dl_info info{};
        void* entry = nullptr;
        if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) return false;
        const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
        const unsigned type = ELF64_ST_TYPE(symbol->st_info);
        return type == STT_FUNC || type == STT_GNU_IFUNC;
    }
    // The file as the loader named it when it found it.
    std::string Path() const {
        link_map* map = nullptr;
        if (dlinfo(m_handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
            map->l_name == nullptr || *map->l_name == '\0') {
            return kSoname;
        }
        return map->l_name;
    }

private:
    void* m_handle;
};

// The loader's path with its folder resolved ("bin/../lib/" from the program's runpath), the
// file name kept: the soname, not the file its link points to.
std::string Tidied(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(file.parent_path(), error);
    return error ? file.string() : (folder / file.filename()).string();
}

// The folders of LD_LIBRARY_PATH in the loader's order, an empty entry the working folder. The
// loader ignores the variable in a program run with raised privileges.
std::vector<std::filesystem::path> LibraryPathFolders() {
    const char* value = std::getenv("LD_LIBRARY_PATH");
    if (value == nullptr || getauxval(AT_SECURE) != 0) return {};
    std::vector<std::filesystem::path> folders;
    std::string_view rest = value;
    while (true) {
        const size_t end = rest.find_first_of(":;");
        const std::string_view entry = rest.substr(0, end);
        folders.emplace_back(entry.empty() ? std::string_view(".") : entry);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return folders;
}

std::string MachineName(ElfW(Half) machine) {
    struct KnownMachine {
        ElfW(Half) machine;
        const char* name;
    };
    static constexpr KnownMachine kKnown[] = {
        {EM_386, "x86 (32-bit)"}, {EM_X86_64, "x86-64"}, {EM_ARM, "ARM (32-bit)"},
        {EM_AARCH64, "AArch64"},  {EM_RISCV, "RISC-V"},  {EM_PPC64, "64-bit POWER"},
        {EM_S390, "IBM Z"},       {EM_MIPS, "MIPS"},
    };
    for (const KnownMachine& known : kKnown) {
        if (known.machine == machine) return known.name;
    }
    return "ELF machine " + std::to_string(machine);
}

// Why the loader passed over this file, which it could see. Its own words say "No such file"
// for a library of another machine, so the header is read first.
std::string SkipReason(const std::filesystem::path& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ElfW(Ehdr) header{};
    const ssize_t got = pread(fd, &header, sizeof header, 0);
    const int readError = errno;
    close(fd);
    if (got < 0) return std::strerror(readError);
    const ElfW(Ehdr)& own = __ehdr_start;
    if (static_cast<size_t>(got) < sizeof header ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return "not a shared library";
    }
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS]) {
        return header.e_ident[EI_CLASS] == ELFCLASS32 ? "a 32-bit library, for a 64-bit program"
                                                      : "not a library for a 32-bit program";
    }
    if (header.e_ident[EI_DATA] != own.e_ident[EI_DATA]) return "of the other byte order";
    if (header.e_machine != own.e_machine) {
        return "built for " + MachineName(header.e_machine) + ", not " + MachineName(own.e_machine);
    }
    // Otherwise the loader's own words. Asked not to load, it checks the file but maps none of it
    // and runs none of its code.
    dlerror();
    if (void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) dlclose(library);
    const char* words = dlerror();
    return words != nullptr ? words : "the loader passed it over";
}

// Why the loader passed over a `candidate` it could not even open: a link to nothing. Nothing when
// there is no such file.
std::optional<std::string> Dangling(const std::filesystem::path& candidate) {
    struct stat link {};
    if (lstat(candidate.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(candidate, error);
    return "a link to " + (error ? std::string("a file") : target.string()) +
           ", which does not exist";
}

// Folders the loader searches for one entry of LD_LIBRARY_PATH, in its order: the glibc-hwcaps
// subfolders it uses on this processor, best first, then the entry itself.
std::vector<std::filesystem::path> SearchedFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> searched;
#if defined(__x86_64__)
    __builtin_cpu_init();
#if defined(__clang__)
    // Clang knows the features but not the levels' names: each level by the features that set it
    // apart from the one below.
    const bool v2 = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("sse3") &&
                    __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1") &&
                    __builtin_cpu_supports("sse4.2");
    const bool v3 = v2 && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
                    __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                    __builtin_cpu_supports("fma");
    const bool v4 = v3 && __builtin_cpu_supports("avx512f") &&
                    __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd") &&
                    __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    const bool levels[] = {v4, v3, v2};
#else
    const bool levels[] = {__builtin_cpu_supports("x86-64-v4") != 0,
                           __builtin_cpu_supports("x86-64-v3") != 0,
                           __builtin_cpu_supports("x86-64-v2") != 0};
#endif
    const char* const names[] = {"x86-64-v4", "x86-64-v3", "x86-64-v2"};
    for (size_t level = 0; level < std::size(names); ++level) {
        if (levels[level]) searched.push_back(folder / "glibc-hwcaps" / names[level]);
    }
#endif
    searched.push_back(folder);
    return searched;
}

// A libxemba.so.1 the user put ahead of the one the loader took, which it could not load.
std::optional<std::string> PassedOver(const std::string& taken) {
    struct stat takenStatus {};
    std::error_code takenError;
    const std::filesystem::path takenFolder =
        std::filesystem::canonical(std::filesystem::path(taken).parent_path(), takenError);
    if (stat(taken.c_str(), &takenStatus) != 0 || takenError) return std::nullopt;
    const std::string notInstead =
        ". The program does not go on with " + Tidied(taken) + " in its place.";
    for (const std::filesystem::path& entry : LibraryPathFolders()) {
        // The loader cannot look into a folder it may not search, and says nothing of it.
        if (access(entry.c_str(), X_OK) != 0 && errno == EACCES) {
            return "The instrument library folder " + entry.string() +
                   " cannot be searched: " + std::strerror(EACCES) + notInstead;
        }
        for (const std::filesystem::path& folder : SearchedFolders(entry)) {
            std::error_code error;
            const std::filesystem::path here = std::filesystem::canonical(folder, error);
            if (!error && here == takenFolder) return std::nullopt;
            const std::filesystem::path candidate = folder / kSoname;
            struct stat status {};
            std::string reason;
            if (stat(candidate.c_str(), &status) != 0) {
                const std::optional<std::string> dangling = Dangling(candidate);
                if (!dangling) continue;
                reason = *dangling;
            } else if (status.st_dev == takenStatus.st_dev && status.st_ino == takenStatus.st_ino) {
                return std::nullopt;
            } else {
                reason = SkipReason(candidate, status);
            }
            return "The instrument library " + candidate.string() + " cannot be loaded: " + reason +
                   ". The program does not go on with " + Tidied(taken) + " in its place.";
        }
    }
    return std::nullopt;
}

}  // namespace

std::string DescribeInstrumentLibrary() {
    const LoadedLibrary library;
    if (!library) return "no instrument library loaded";
    std::string text = "instrument library " + Tidied(library.Path());
    if (library.Find(kSimulatorMarker) != nullptr) text += " (simulated analyzer)";
    return text;
}

std::optional<std::string> CheckInstrumentLibrary() {
    const LoadedLibrary library;
    if (!library) return std::nullopt;
    if (auto refusal = PassedOver(library.Path())) return refusal;
    std::string missing;
    std::string notFunctions;
    for (const xemba::OperationInfo& operation : xemba::kOperations) {
        void* const address = library.Find(operation.name);
        std::string& list = address == nullptr ? missing : notFunctions;
        if (address != nullptr && library.IsFunction(address)) continue;
        list += (list.empty() ? "" : ", ") + std::string(operation.name);
    }
    if (missing.empty() && notFunctions.empty()) return std::nullopt;
    std::string faults = missing.empty() ? "" : "it lacks " + missing;
    if (!notFunctions.empty()) {
        faults += (faults.empty() ? "" : "; ") + notFunctions +
                  (notFunctions.find(',') == std::string::npos ? " is" : " are") +
                  " not a function";
    }
    return "The instrument library " + Tidied(library.Path()) + " cannot be used: " + faults + ".";
}

void* FindInstrumentOperation(const char* name) {
    const LoadedLibrary library;
    return library ? library.Find(name) : nullptr;
}
