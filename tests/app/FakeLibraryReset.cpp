// Every test of the shell starts with the fake instrument library's record and script cleared.
#include <gtest/gtest.h>

#include "FakeXemba.h"

namespace {

class ResetFakeLibrary : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { fake::Reset(); }
};

// Runs before any test: the listener list lives as long as the process.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetFakeLibrary);
    return true;
}();

}  // namespace
