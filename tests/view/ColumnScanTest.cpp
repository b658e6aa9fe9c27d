// Every scan kernel this processor supports finds the runs the plain loop finds, with the same
// extremes (up to the sign of a zero, which no row tells apart), and gives the summary the plain
// loop gives, the trace's extremes bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ColumnScan.h"
#include "EdgeTraces.h"
#include "ScanWorkers.h"
#include "TraceGeometry.h"
#include "TraceSummary.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr ScanKernel kVectorKernels[] = {ScanKernel::kSse2, ScanKernel::kAvx2};

std::string Bits(double v) {
    return std::to_string(std::bit_cast<uint64_t>(v));
}

// A value as one comparable text: by its bits, a zero without its sign.
std::string Value(double v) {
    return Bits(v == 0.0 ? 0.0 : v);
}

// The scan and the runs it found as one comparable text.
std::string Scan(const std::vector<double>& values, ScanKernel kernel) {
    std::vector<ValueRun> runs;
    const auto count = static_cast<int32_t>(values.size());
    const ColumnScan scan = ScanColumn(values.data(), 0, count, kernel, runs);
    std::string text = Value(scan.low) + " " + Value(scan.high) + " from " +
                       std::to_string(scan.firstFinite) + "\n";
    for (const ValueRun& run : runs) {
        text += "[" + std::to_string(run.begin) + ", " + std::to_string(run.end) + ") " +
                Value(run.low) + " " + Value(run.high) + " " + Value(run.last) + "\n";
    }
    return text;
}

std::string Describe(const TraceSummary& summary) {
    std::string text = Bits(summary.extremes.min) + " " + Bits(summary.extremes.max) +
                       (summary.extremes.found ? " found\n" : " none\n");
    for (const TraceColumn& column : summary.columns) {
        text += std::to_string(column.x) + (column.enters ? " enters " : " ") +
                std::to_string(column.firstY) + " " + std::to_string(column.lastY) +
                (column.leaves ? " leaves" : "") + (column.anyFinite ? ":" : " none:");
        for (uint32_t k = column.firstSpan; k < column.endSpan; ++k) {
            text += " " + std::to_string(summary.spans[k].top) + "-" +
                    std::to_string(summary.spans[k].bottom);
        }
        text += "\n";
    }
    return text;
}

TEST(ColumnScan, VectorKernelsSummarizeEdgeTracesAsTheLoopDoes) {
    for (const EdgeTrace& trace : EdgeTraces()) {
        const auto count = static_cast<int32_t>(trace.values.size());
        TraceSummary scalar;
        SummarizeTrace(trace.values.data(), count, scalar, ScanKernel::kScalar);
        for (const ScanKernel kernel : kVectorKernels) {
            if (!ScanKernelSupported(kernel)) continue;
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
                    const std::string scalar = Scan(values, ScanKernel::kScalar);
                    for (const ScanKernel kernel : kVectorKernels) {
                        if (!ScanKernelSupported(kernel)) continue;
                        ASSERT_EQ(Scan(values, kernel), scalar)
                            << ScanKernelName(kernel) << ": " << count << " values of "
                            << background << ", " << special << " at " << at;
                    }
                }
            }
        }
    }
}

// Every way sixteen neighbouring points can be finite or not, after a point that is finite and
// after one that is not: runs that end, start, lie within and cross the kernels' blocks. The gaps
// are NaN of either sign and both infinities; the finite values include both zeros and the
// largest magnitudes, which a test of finiteness by the bits must not take for infinities.
TEST(ColumnScan, VectorKernelsAgreeWithTheLoopOnEveryPatternOfGaps) {
    constexpr int kPoints = 16;
    const double gaps[] = {kNaN, -kNaN, kInf, -kInf};
    const double finite[] = {1.0,
                             -0.0,
                             0.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             -2.5,
                             std::numeric_limits<double>::denorm_min()};
    std::vector<double> values;
    values.reserve(size_t{2} << (kPoints + 4));
    size_t nextGap = 0;
    size_t nextFinite = 0;
    for (uint32_t pattern = 0; pattern < 1u << kPoints; ++pattern) {
        for (const bool afterGap : {false, true}) {
            // A lead-in of whole blocks, then the pattern, bit k for point k.
            for (int k = 0; k < kPoints; ++k) {
                values.push_back(afterGap ? gaps[nextGap++ % std::size(gaps)]
                                          : finite[nextFinite++ % std::size(finite)]);
            }
            for (int k = 0; k < kPoints; ++k) {
                values.push_back((pattern >> k & 1) != 0 ? gaps[nextGap++ % std::size(gaps)]
                                                         : finite[nextFinite++ % std::size(finite)]);
            }
        }
    }
    // From a point within a block too, and from a gap.
    const auto count = static_cast<int32_t>(values.size());
    for (const int32_t begin : {0, 3, 3 * kPoints}) {
        std::vector<ValueRun> expected;
        const ColumnScan loop =
            ScanColumn(values.data(), begin, count, ScanKernel::kScalar, expected);
        for (const ScanKernel kernel : kVectorKernels) {
            if (!ScanKernelSupported(kernel)) continue;
            std::vector<ValueRun> runs;
            const ColumnScan scan = ScanColumn(values.data(), begin, count, kernel, runs);
            const std::string where = std::string(ScanKernelName(kernel)) + " from " +
                                      std::to_string(begin);
            EXPECT_EQ(Value(scan.low), Value(loop.low)) << where;
            EXPECT_EQ(Value(scan.high), Value(loop.high)) << where;
            EXPECT_EQ(scan.firstFinite, loop.firstFinite) << where;
            ASSERT_EQ(runs.size(), expected.size()) << where;
            for (size_t k = 0; k < runs.size(); ++k) {
                const ValueRun& run = runs[k];
                const ValueRun& want = expected[k];
                ASSERT_TRUE(run.begin == want.begin && run.end == want.end &&
                            Value(run.low) == Value(want.low) &&
                            Value(run.high) == Value(want.high) &&
                            Value(run.last) == Value(want.last))
                    << where << ": run " << k << " [" << run.begin << ", " << run.end
                    << ") against [" << want.begin << ", " << want.end << ")";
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
                if (!ScanKernelSupported(kernel)) continue;
                TraceSummary vector;
                SummarizeTrace(values.data(), count, vector, kernel);
                ASSERT_EQ(Describe(vector), Describe(scalar))
                    << ScanKernelName(kernel) << ", " << count << (rare ? " rare" : " any");
            }
        }
    }
}

// The room a summary keeps for the next trace holds nothing of the last one.
TEST(ColumnScan, ASummaryWorkedOutAgainIsThatOfItsTraceAlone) {
    const std::vector<EdgeTrace> traces = EdgeTraces();
    TraceSummary reused;
    for (const EdgeTrace& trace : traces) {
        const auto count = static_cast<int32_t>(trace.values.size());
        TraceSummary fresh;
        SummarizeTrace(trace.values.data(), count, fresh);
        SummarizeTrace(trace.values.data(), count, reused);
        ASSERT_EQ(Describe(reused), Describe(fresh)) << trace.name;
    }
}

// Where the shares of a trace of `count` points begin for `workers`: whole columns, as the
// summary cuts them.
std::vector<int32_t> ShareBorders(int32_t count, ScanWorkers& workers) {
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    const int shares = TraceShares(count, workers);
    std::vector<int32_t> borders;
    for (int k = 1; k < shares; ++k) {
        const auto cut = static_cast<int32_t>(int64_t{count} * k / shares);
        borders.push_back(layout.FirstPointRightOf(layout.X(cut - 1)));
    }
    return borders;
}

// Noise with a run of NaN at every share border of each of the pools: [border + from, border +
// to); and, with `wholeShares`, a gap of a third of the trace, longer than whole shares.
EdgeTrace NaNAtShareBorders(const char* name, int32_t count, std::vector<ScanWorkers*> pools,
                            int32_t from, int32_t to, bool wholeShares) {
    std::mt19937_64 random(41);
    std::normal_distribution<double> noise(-90.0, 3.0);
    std::vector<double> values(static_cast<size_t>(count));
    for (double& v : values) v = noise(random);
    for (ScanWorkers* workers : pools) {
        for (const int32_t border : ShareBorders(count, *workers)) {
            for (int32_t i = std::max(border + from, 0); i < std::min(border + to, count); ++i) {
                values[static_cast<size_t>(i)] = kNaN;
            }
        }
    }
    if (wholeShares) {
        for (int32_t i = count / 3; i < count / 3 * 2; ++i) values[static_cast<size_t>(i)] = kNaN;
    }
    return {std::string(name) + ", " + std::to_string(count) + " points", std::move(values)};
}

// A long trace is shared among threads by whole columns: how many take it, and which kernel scans
// it, changes nothing. The shares' borders fall elsewhere for each number of threads; some traces
// have runs of NaN across them, from them and up to them.
TEST(ColumnScan, EveryNumberOfThreadsAndEveryKernelGiveTheSummaryOfOneThread) {
    ScanWorkers one(1);
    ScanWorkers two(2);
    ScanWorkers three(3);
    ScanWorkers eight(8);
    const std::vector<ScanWorkers*> shared = {&two, &three, &eight};
    for (const int32_t count : {1 << 20, (1 << 20) + 40961}) {
        for (ScanWorkers* workers : shared) {
            ASSERT_GT(TraceShares(count, *workers), 1) << workers->Threads() << " threads";
        }
        std::vector<EdgeTrace> traces = EdgeTracesOf(count);
        traces.push_back(
            NaNAtShareBorders("NaN runs across share borders", count, shared, -37, 23, true));
        traces.push_back(
            NaNAtShareBorders("NaN runs from share borders", count, shared, 0, 40, false));
        traces.push_back(
            NaNAtShareBorders("NaN runs up to share borders", count, shared, -40, 0, false));
        for (const EdgeTrace& trace : traces) {
            TraceSummary alone;
            SummarizeTrace(trace.values.data(), count, alone, ScanKernel::kScalar, one);
            const std::string expected = Describe(alone);
            for (const ScanKernel kernel :
                 {ScanKernel::kScalar, ScanKernel::kSse2, ScanKernel::kAvx2}) {
                if (!ScanKernelSupported(kernel)) continue;
                for (ScanWorkers* workers : {&one, &two, &three, &eight}) {
                    TraceSummary summary;
                    SummarizeTrace(trace.values.data(), count, summary, kernel, *workers);
                    ASSERT_EQ(Describe(summary), expected)
                        << trace.name << ", " << ScanKernelName(kernel) << ", "
                        << workers->Threads() << " threads";
                }
            }
        }
    }
}

TEST(ColumnScan, TheLoopFindsRunsBetweenValuesWithoutPosition) {
    const struct {
        std::vector<double> values;
        const char* expected;
    } cases[] = {
        {{1.0, -1.0, 2.0}, "[0, 3) -1 2 2"},
        {{kNaN, 2.0, -kInf, 3.0, 4.0}, "[3, 5) 3 4 4"},  // a point between pen lifts is left out
        {{5.0, kNaN, 6.0}, "[2, 3) 6 6 6"},              // but not the last
        {{kNaN, kInf}, ""},
        {{1e308, 1e308, -1e308}, "[0, 3) -1e+308 1e+308 -1e+308"},
    };
    for (const auto& c : cases) {
        std::vector<ValueRun> runs;
        ScanColumn(c.values.data(), 0, static_cast<int32_t>(c.values.size()), ScanKernel::kScalar,
                   runs);
        std::string text;
        for (const ValueRun& run : runs) {
            char line[96];
            std::snprintf(line, sizeof line, "[%d, %d) %g %g %g", run.begin, run.end, run.low,
                          run.high, run.last);
            text += (text.empty() ? "" : "; ") + std::string(line);
        }
        EXPECT_EQ(text, c.expected) << c.values.front();
    }
}

// Values near the largest a double holds fill the first column, ten points of it, over a trace of
// ordinary values or of the opposite extreme: no kernel may seed a column's extremes with less.
TEST(ColumnScan, EveryKernelFindsHugeValuesFillingTheFirstColumn) {
    constexpr int32_t kCount = 6290;  // ten points in each of the 629 columns
    constexpr double kMax = std::numeric_limits<double>::max();
    for (const double huge : {1e308, -1e308, 1.7e308, -1.7e308, kMax, -kMax}) {
        for (const bool opposite : {false, true}) {
            std::vector<double> values(kCount);
            for (int32_t k = 0; k < kCount; ++k) {
                values[static_cast<size_t>(k)] =
                    k < 10 ? huge : (opposite ? -huge : std::sin(0.01 * k));
            }
            TraceSummary scalar;
            SummarizeTrace(values.data(), kCount, scalar, ScanKernel::kScalar);
            const double found = huge > 0.0 ? scalar.extremes.max : scalar.extremes.min;
            EXPECT_EQ(Bits(found), Bits(huge)) << huge;
            for (const ScanKernel kernel : kVectorKernels) {
                if (!ScanKernelSupported(kernel)) continue;
                TraceSummary vector;
                SummarizeTrace(values.data(), kCount, vector, kernel);
                ASSERT_EQ(Describe(vector), Describe(scalar))
                    << ScanKernelName(kernel) << ", " << huge << (opposite ? " opposite" : "");
            }
        }
    }
}

// The label prints the minimum's sign: -0.00 when a -0.0 comes before any +0.0, 0.00 the other
// way round, however many points share a column or a thread, under every kernel.
TEST(ColumnScan, TheFirstOfTwoSignedZerosIsTheExtremeUnderEveryKernel) {
    ScanWorkers three(3);
    for (const int32_t count : {3, 6290, 1 << 18}) {
        for (const double first : {-0.0, 0.0}) {
            // Zeros, the sign changing part way into the first column; one point above them.
            for (const int32_t change : {1, 2, 5, 9}) {
                std::vector<double> values(static_cast<size_t>(count), -first);
                std::fill_n(values.begin(), std::min(change, count - 1), first);
                values.back() = 1.0;
                for (const ScanKernel kernel :
                     {ScanKernel::kScalar, ScanKernel::kSse2, ScanKernel::kAvx2}) {
                    if (!ScanKernelSupported(kernel)) continue;
                    TraceSummary summary;
                    SummarizeTrace(values.data(), count, summary, kernel, three);
                    EXPECT_EQ(Bits(summary.extremes.min), Bits(first))
                        << ScanKernelName(kernel) << ", " << count << " points, "
                        << (std::signbit(first) ? "-0.0" : "+0.0") << " first for " << change;
                }
            }
        }
    }
}

TEST(ColumnScan, TheSummaryKeepsTheFirstOfEqualExtremes) {
    const struct {
        std::vector<double> values;
        double min;
        double max;
    } cases[] = {
        {{0.0, -0.0, 1.0}, 0.0, 1.0},
        {{-0.0, 0.0, -1.0}, -1.0, -0.0},
        {{1.0, -0.0, 0.0, 1.0, -1.0}, -1.0, 1.0},
        {{kNaN, -0.0, 0.0}, -0.0, -0.0},
    };
    for (const auto& c : cases) {
        for (const ScanKernel kernel :
             {ScanKernel::kScalar, ScanKernel::kSse2, ScanKernel::kAvx2}) {
            if (!ScanKernelSupported(kernel)) continue;
            TraceSummary summary;
            SummarizeTrace(c.values.data(), static_cast<int32_t>(c.values.size()), summary, kernel);
            EXPECT_EQ(Bits(summary.extremes.min), Bits(c.min)) << ScanKernelName(kernel);
            EXPECT_EQ(Bits(summary.extremes.max), Bits(c.max)) << ScanKernelName(kernel);
        }
    }
}

}  // namespace
