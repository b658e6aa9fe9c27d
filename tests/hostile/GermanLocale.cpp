#include "GermanLocale.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kName = "de_DE.UTF-8";

bool Use() {
    return std::setlocale(LC_ALL, kName) != nullptr;
}

}  // namespace

std::string GermanLocale::Activate() {
    if (Use()) return {};
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    const std::filesystem::path dir = temporary / "sweepdemo-locales";
    if (!std::filesystem::exists(dir / kName)) {
        // Tests run side by side: each builds the locale in a folder of its own and moves it in
        // whole, so none reads one that another is still writing.
        const std::filesystem::path own =
            temporary / ("sweepdemo-locales-" + std::to_string(getpid()));
        std::filesystem::create_directories(own);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (own / kName).string() + "' >/dev/null 2>&1";
        const bool built =
            std::system(command.c_str()) == 0 || std::filesystem::exists(own / kName);
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        if (built) std::filesystem::rename(own / kName, dir / kName, ignored);  // or another's won
        std::filesystem::remove_all(own, ignored);
        if (!std::filesystem::exists(dir / kName)) {
            return "de_DE.UTF-8 is not installed and localedef could not build it";
        }
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return Use() ? std::string() : "de_DE.UTF-8 could not be activated";
}

void GermanLocale::Deactivate() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}
