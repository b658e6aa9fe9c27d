// A long series logged to a CSV file and a database keeps its memory flat: the resident memory
// halfway through and at the end of the run differ by a few MB, whatever the log's length.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "CliMeasurement.h"
#include "FakeXemba.h"
#include "ScratchFolder.h"

namespace {

// The process's resident memory, in kB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

class SeriesMemory : public ScratchFolderTest {
protected:
    SeriesMemory() : ScratchFolderTest("series-memory") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fake::Reset();
    }
    void TearDown() override {
        fake::Reset();
        ScratchFolderTest::TearDown();
    }
};

TEST_F(SeriesMemory, StaysFlatOverALongSeries) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, which the resident "
                    "memory counts";
#endif
    constexpr int kSweeps = 2000;
    constexpr int kPoints = 1000;
    fake::script().slowCount = kPoints;
    // Kept whole, the series would take about 60 MB more at its end than halfway.
    long halfway = 0;
    long end = 0;
    int sweeps = 0;
    fake::script().duringCall = [&](const std::string& name) {
        if (name != "XEMBA_GetSlowSweep") return;
        ++sweeps;
        if (sweeps == kSweeps / 2) halfway = ResidentKb();
        if (sweeps == kSweeps) end = ResidentKb();
    };
    const std::string csv = (m_dir / "log.csv").string();
    const std::string db = (m_dir / "log.db").string();
    const ParseResult parsed = ParseCommandLine(
        {"slow", "--repeat", std::to_string(kSweeps), "--max-hold", "--csv", csv, "--db", db});
    ASSERT_TRUE(std::holds_alternative<CliOptions>(parsed));
    CliMeasurement measurement(std::get<CliOptions>(parsed), stdout);
    ASSERT_EQ(measurement.Run(), 0);
    ASSERT_EQ(measurement.Write(), 0);
    measurement.Close();
    ASSERT_EQ(sweeps, kSweeps);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(end - halfway, 4 * 1024)
        << "halfway " << halfway << " kB, at the end " << end << " kB";
    // The log itself did grow: 2000 sweeps of 1000 rows.
    EXPECT_GT(std::filesystem::file_size(csv), 60'000'000u);
}

}  // namespace
