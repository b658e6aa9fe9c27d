// Every scan kernel this processor runs gives the summary the plain loop gives, bit for bit:
// the extremes' signs of zero, NaN and infinities included.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ColumnScan.h"
#include "EdgeTraces.h"
#include "TraceColumns.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr ScanKernel kVectorKernels[] = {ScanKernel::kSse2, ScanKernel::kAvx2};

std::string Bits(double v) {
    return std::to_string(std::bit_cast<uint64_t>(v));
}

// The scan as one comparable text: every double by its bits.
std::string Describe(const ColumnScan& scan) {
    return Bits(scan.min) + " " + Bits(scan.max) + (scan.allFinite ? " finite" : " not finite");
}

std::string Describe(const TraceSummary& summary) {
    std::string text = Bits(summary.extremes.min) + " " + Bits(summary.extremes.max) +
                       (summary.extremes.found ? " found\n" : " none\n");
    for (const TraceRun& run : summary.runs) {
        text +=
            std::to_string(run.x) + " [" + std::to_string(run.begin) + ", " +
            std::to_string(run.end) + ") " +
            (run.everyPoint ? "every point"
                            : std::to_string(run.firstY) + " " + std::to_string(run.topY) + " " +
                                  std::to_string(run.bottomY) + " " + std::to_string(run.lastY)) +
            "\n";
    }
    return text;
}

TEST(ColumnScan, VectorKernelsSummarizeEdgeTracesAsTheLoopDoes) {
    for (const EdgeTrace& trace : EdgeTraces()) {
        const auto count = static_cast<int32_t>(trace.values.size());
        TraceSummary scalar;
        SummarizeTrace(trace.values.data(), count, scalar, ScanKernel::kScalar);
        for (const ScanKernel kernel : kVectorKernels) {
            if (!ScanKernelRuns(kernel)) continue;
            TraceSummary vector;
            SummarizeTrace(trace.values.data(), count, vector, kernel);
            ASSERT_EQ(Describe(vector), Describe(scalar))
                << trace.name << ", " << ScanKernelName(kernel);
        }
    }
}

// Short columns put each special value at every place of the unrolled loop and of its tail.
TEST(ColumnScan, VectorKernelsAgreeWithTheLoopWhereverASpecialValueFalls) {
    const double specials[] = {kNaN,
                               -kNaN,
                               kInf,
                               -kInf,
                               0.0,
                               -0.0,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(),
                               std::numeric_limits<double>::denorm_min()};
    for (int32_t count = 1; count <= 40; ++count) {
        for (const double special : specials) {
            for (int32_t at = 0; at < count; ++at) {
                for (const double background : {0.0, -0.0, 1.0, kNaN}) {
                    std::vector<double> values(static_cast<size_t>(count), background);
                    values[static_cast<size_t>(at)] = special;
                    // A second zero of the other sign after the first decides which one is kept.
                    if (at + 1 < count && special == 0.0)
                        values[static_cast<size_t>(at) + 1] = -special;
                    const std::string scalar =
                        Describe(ScanColumn(values.data(), count, ScanKernel::kScalar));
                    for (const ScanKernel kernel : kVectorKernels) {
                        if (!ScanKernelRuns(kernel)) continue;
                        ASSERT_EQ(Describe(ScanColumn(values.data(), count, kernel)), scalar)
                            << ScanKernelName(kernel) << ": " << count << " values of "
                            << background << ", " << special << " at " << at;
                    }
                }
            }
        }
    }
}

TEST(ColumnScan, VectorKernelsAgreeWithTheLoopOnRandomBitPatterns) {
    // Any 64-bit pattern: NaNs with payloads, infinities, denormals, every exponent; and runs of
    // finite values long enough for the unrolled loop, with the odd pattern among them.
    std::mt19937_64 random(31);
    for (const int32_t count : {1000, 70000}) {
        for (const bool rare : {false, true}) {
            std::vector<double> values(static_cast<size_t>(count));
            for (double& v : values) {
                const uint64_t bits = random();
                v = rare && bits % 997 != 0 ? static_cast<double>(bits % 1000) - 500.0
                                            : std::bit_cast<double>(bits);
            }
            TraceSummary scalar;
            SummarizeTrace(values.data(), count, scalar, ScanKernel::kScalar);
            for (const ScanKernel kernel : kVectorKernels) {
                if (!ScanKernelRuns(kernel)) continue;
                TraceSummary vector;
                SummarizeTrace(values.data(), count, vector, kernel);
                ASSERT_EQ(Describe(vector), Describe(scalar))
                    << ScanKernelName(kernel) << ", " << count << (rare ? " rare" : " any");
            }
        }
    }
}

TEST(ColumnScan, TheLoopKeepsTheFirstOfEqualExtremesAndSkipsValuesWithoutPosition) {
    const struct {
        std::vector<double> values;
        ColumnScan expected;
    } cases[] = {
        {{0.0, -0.0, 1.0}, {0.0, 1.0, true}},
        {{-0.0, 0.0, -1.0}, {-1.0, -0.0, true}},
        {{kNaN, 2.0, -kInf, 3.0}, {2.0, 3.0, false}},
        {{kNaN, kInf}, {kInf, -kInf, false}},
        {{1e308, 1e308, -1e308}, {-1e308, 1e308, true}},  // the sum overflows; all are finite
    };
    for (const auto& c : cases) {
        const auto count = static_cast<int32_t>(c.values.size());
        EXPECT_EQ(Describe(ScanColumn(c.values.data(), count, ScanKernel::kScalar)),
                  Describe(c.expected))
            << c.values.front();
    }
}

}  // namespace
