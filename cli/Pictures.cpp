/*
 * Finds the picture module relative to the running executable and loads it on demand.
 * ModuleCandidates lists the places to look, Load takes the first module that opens and exports
 * the entry, and LoadPictureWriters keeps the outcome for the whole process.
 */
#include "Pictures.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace {

// Beside the instrument library's folders of the program's runpath: bin/../lib in the build,
// bin/../<libdir> where it is installed.
std::vector<std::filesystem::path> ModuleCandidates() {
    char self[PATH_MAX];
    // readlink adds no terminating null, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    const std::filesystem::path bin =
        std::filesystem::path(std::string(self, size_t(length))).parent_path();
    std::vector<std::filesystem::path> candidates;
    for (const std::string libraries : {"lib", SWEEPDEMO_INSTALL_LIBDIR}) {
        const auto candidate = bin / ".." / libraries / "sweepdemo" / SWEEPDEMO_PICTURES_MODULE;
        // Where the install folder is also "lib", the module is tried, and its failure reported,
        // only once.
        if (candidates.empty() || candidates.front() != candidate) candidates.push_back(candidate);
    }
    return candidates;
}

const PictureWriters* Load(std::string& error) {
    std::string reasons;
    for (const std::filesystem::path& candidate : ModuleCandidates()) {
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!reasons.empty()) reasons += "; ";
        if (module == nullptr) {
            reasons += dlerror();
            continue;
        }
        const auto entry =
            reinterpret_cast<const PictureWriters* (*)()>(dlsym(module, kPictureWritersEntry));
        // The module stays open, because the returned table lives inside it.
        if (entry != nullptr) return entry();
        reasons += candidate.string() + " has no " + kPictureWritersEntry;
    }
    error =
        "Cannot draw pictures: " + (reasons.empty() ? "the program's folder is unknown" : reasons);
    return nullptr;
}

}  // namespace

const PictureWriters* LoadPictureWriters(std::string& error) {
    static std::string loadError;
    // A failure is kept too: later calls do not retry but report the same saved reason.
    static const PictureWriters* const writers = Load(loadError);
    if (writers == nullptr) error = loadError;
    return writers;
}
