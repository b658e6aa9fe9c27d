#include "InstrumentLibrary.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

constexpr const char* kSoname = "libxemba.so.1";
// Every library exports the same ten operations; only the simulator exports this as well.
constexpr const char* kSimulatorMarker = "xemba_sim_identity";

// The loader's path with its folder resolved ("bin/../lib/" from the program's runpath), the
// file name kept: the soname, not the file its link points to.
std::string Tidied(const char* path) {
    const std::filesystem::path file(path);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(file.parent_path(), error);
    return error ? file.string() : (folder / file.filename()).string();
}

}  // namespace

std::string DescribeInstrumentLibrary() {
    // Finds the library the program was linked with among those loaded; never loads one.
    void* library = dlopen(kSoname, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return "no instrument library loaded";
    std::string text = "instrument library ";
    Dl_info info{};
    void* symbol = dlsym(library, "XEMBA_Initialize");
    if (symbol != nullptr && dladdr(symbol, &info) != 0 && info.dli_fname != nullptr) {
        text += Tidied(info.dli_fname);
    } else {
        text += kSoname;
    }
    if (dlsym(library, kSimulatorMarker) != nullptr) text += " (simulated analyzer)";
    dlclose(library);
    return text;
}
