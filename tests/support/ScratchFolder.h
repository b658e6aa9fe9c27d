// A folder of the running test's own for the files it makes: <temporary directory>/<prefix>-<pid>-
// <test name>, emptied when the test starts and removed when it ends.
#ifndef SWEEPDEMO_TESTS_SCRATCHFOLDER_H
#define SWEEPDEMO_TESTS_SCRATCHFOLDER_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

class ScratchFolderTest : public ::testing::Test {
protected:
    explicit ScratchFolderTest(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override {
        m_dir = std::filesystem::path(::testing::TempDir()) /
                (m_prefix + "-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;

private:
    std::string m_prefix;
};

#endif
