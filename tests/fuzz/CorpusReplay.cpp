// Runs a fuzz target over every file of its committed corpus, one test per file, so that the
// normal build (any compiler, no libFuzzer) keeps the corpus passing.
// Usage: <target>_replay <corpus directory> [gtest options]
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

// Set once by main, before CorpusFiles reads it.
std::filesystem::path corpusDirectory;

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDirectory)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // A directory iterator gives no fixed order, so sorting makes the tests run in the same order
    // each time.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusFile : public ::testing::Test {
public:
    explicit CorpusFile(std::filesystem::path path) : m_path(std::move(path)) {}
    void TestBody() override {
        const std::vector<uint8_t> bytes = ReadAll(m_path);
        // A file that cannot be opened also yields no bytes, so one check covers both cases.
        ASSERT_FALSE(bytes.empty()) << m_path << " is empty or unreadable";
        EXPECT_EQ(0, LLVMFuzzerTestOneInput(bytes.data(), bytes.size()));
    }

private:
    std::filesystem::path m_path;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed the options it knows from argv, which leaves the program
    // name and the directory.
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    corpusDirectory = argv[1];
    // The declaration is weak, so its address is null when the target defines no initializer.
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::filesystem::path> files = CorpusFiles();
    // Without this check a wrong directory would register no tests, and the run could pass without
    // calling the target.
    if (files.empty()) {
        std::fprintf(stderr, "%s holds no corpus files\n", argv[1]);
        return 2;
    }
    // Tests must be registered before RUN_ALL_TESTS. Each factory keeps its own copy of the path,
    // and gtest deletes the test it returns.
    for (const std::filesystem::path& file : files) {
        ::testing::RegisterTest("Corpus", file.filename().c_str(), nullptr, nullptr, __FILE__,
                                __LINE__,
                                [file]() -> ::testing::Test* { return new CorpusFile(file); });
    }
    return RUN_ALL_TESTS();
}
