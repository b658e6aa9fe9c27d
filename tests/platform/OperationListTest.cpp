// The one list of the ten operations, and every other place that names them: the simulator's
// export map, the libraries the tests build in the library's place, and the folders of the ten
// libraries that each lack one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "XembaOperations.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Listed() {
    std::set<std::string> names;
    for (const xemba::OperationInfo& operation : xemba::kOperations) names.insert(operation.name);
    return names;
}

TEST(OperationList, NamesTenOperationsOnce) {
    EXPECT_EQ(Listed().size(), 10u);
    EXPECT_EQ(std::size(xemba::kOperations), 10u);
}

TEST(OperationList, IsWhatTheSimulatorExports) {
    std::ifstream map(SIMULATOR_MAP);
    ASSERT_TRUE(map) << SIMULATOR_MAP;
    std::set<std::string> exported;
    const std::regex entry(R"(^\s*(XEMBA_\w+);)");
    for (std::string line; std::getline(map, line);) {
        std::smatch match;
        if (std::regex_search(line, match, entry)) exported.insert(match[1]);
    }
    EXPECT_EQ(exported, Listed());
}

// Each library the tests put in the library's place has every operation of the list, as a
// function.
TEST(OperationList, IsWhatEveryStandInExports) {
    for (const char* folder : {SIMULATOR_LIBRARY_DIR, CHATTY_XEMBA_DIR, HOSTILE_XEMBA_DIR}) {
        const fs::path library = fs::path(folder) / "libxemba.so.1";
        void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        for (const std::string& name : Listed()) {
            void* address = dlsym(handle, name.c_str());
            EXPECT_NE(address, nullptr) << library << " lacks " << name;
            Dl_info info{};
            EXPECT_NE(dladdr(address, &info), 0);
            EXPECT_STREQ(info.dli_sname, name.c_str()) << library;
        }
        dlclose(handle);
    }
}

TEST(OperationList, HasOneLibraryLackingEachOperation) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(INCOMPLETE_XEMBA_DIR)) {
        if (fs::exists(entry.path() / "libxemba.so.1")) folders.insert(entry.path().filename());
    }
    EXPECT_EQ(folders, Listed());
}

}  // namespace
