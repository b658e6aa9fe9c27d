#include "GermanLocale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kName = "de_DE.UTF-8";

bool Use() {
    return std::setlocale(LC_ALL, kName) != nullptr;
}

}  // namespace

std::string GermanLocale::Activate() {
    if (Use()) return {};
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sweepdemo-locales";
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / kName).string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / kName)) {
        return "de_DE.UTF-8 is not installed and localedef could not build it";
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return Use() ? std::string() : "de_DE.UTF-8 could not be activated";
}

void GermanLocale::Deactivate() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}
