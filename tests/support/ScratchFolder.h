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
    explicit ScratchFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               (prefix_ + "-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;

private:
    std::string prefix_;
};

#endif
