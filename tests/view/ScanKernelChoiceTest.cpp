// The pixel tests run once for each scan kernel, chosen by the environment variable the view
// reads; this checks that the run in hand scans with the kernel it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ColumnScan.h"

namespace {

TEST(ScanKernelChoice, IsTheOneTheEnvironmentNamesOrTheWidest) {
    const char* named = std::getenv("SWEEPDEMO_SCAN_KERNEL");
    const ScanKernel active = ActiveScanKernel();
    if (named != nullptr) {
        EXPECT_EQ(std::string(ScanKernelName(active)), named);
        return;
    }
    EXPECT_TRUE(ScanKernelSupported(active));
    if (ScanKernelSupported(ScanKernel::kAvx2)) {
        EXPECT_EQ(active, ScanKernel::kAvx2);
    } else if (ScanKernelSupported(ScanKernel::kSse2)) {
        EXPECT_EQ(active, ScanKernel::kSse2);
    }
}

}  // namespace
