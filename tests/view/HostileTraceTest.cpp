// Traces no instrument should return but a library might: whatever the values, every drawn
// point lies inside the frame box and the drawing has no undefined behaviour (run it under the
// sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "RecordingDC.h"
#include "ViewFixture.h"

namespace {

// A NaN compares unequal to itself and fails every ordering test, so it slips past checks written
// as plain comparisons.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

struct HostileCase {
    const char* name;
    std::vector<double> values;
};

// Even positions take `a` and odd ones `b`, so an odd count both starts and ends with `a`: 10001
// values of NaN and -40 hold 5000 finite points.
std::vector<double> Alternating(double a, double b, size_t count) {
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = i % 2 ? b : a;
    return values;
}

// The fixed seed gives the same patterns on each run, so a failure can be repeated.
std::vector<double> RandomBits(size_t count) {
    // Any 64-bit pattern: NaNs with payloads, infinities, denormals, every exponent.
    std::mt19937_64 random(7);
    std::vector<double> values(count);
    for (double& v : values) {
        const uint64_t bits = random();
        static_assert(sizeof bits == sizeof v);
        // Copying the bytes keeps the pattern as it is; converting the integer would give only
        // ordinary finite values.
        std::memcpy(&v, &bits, sizeof v);
    }
    return values;
}

// Some rows have no finite value, some a range of zero, and some a range that overflows: 1e308 -
// (-1e308) is past the largest double, about 1.8e308. Four rows hold more than 629 points and so
// take the per-column bound below.
const HostileCase kCases[] = {
    {"only NaN", {kNaN, kNaN, kNaN}},
    {"only infinities", {kInf, -kInf, kInf}},
    {"one NaN point", {kNaN}},
    {"one point", {3.5}},
    {"one huge point", {kMax}},
    {"all equal", std::vector<double>(1000, -73.25)},
    {"extremes beyond a double's range", {-1e308, 1e308, 0, 5e307, -5e307}},
    {"lowest and largest doubles", {kLowest, kMax, kLowest, 0, kMax}},
    {"largest double and a denormal", {kMax, kDenormal, -kDenormal}},
    {"denormals only", {kDenormal, -kDenormal, 0.0, -0.0, 3 * kDenormal}},
    {"adjacent doubles", {1e300, std::nextafter(1e300, kInf), 1e300}},
    {"NaN between huge extremes", {kNaN, kLowest, kNaN, kMax, kNaN}},
    {"infinities around finite values", {-kInf, -10, kInf, 10, -kInf}},
    {"signed NaN", {-kNaN, 1, -kNaN, 2}},
    {"alternating NaN", Alternating(kNaN, -40, 10001)},
    {"alternating extremes", Alternating(kLowest, kMax, 100000)},
    {"random bit patterns", RandomBits(200000)},
};

class HostileTrace : public ::testing::TestWithParam<HostileCase>, protected ViewFixture {};

TEST_P(HostileTrace, DrawsEveryPointInsideTheBox) {
    const HostileCase& c = GetParam();
    SetTrace(c.values);
    RecordingDC dc;
    view.OnDraw(&dc);

    size_t finite = 0;
    for (const double v : c.values) finite += std::isfinite(v) ? 1 : 0;
    size_t plotted = 0;
    // One MoveTo and four LineTo calls. They run along x 9 and 640 and y 79 and 480, just outside
    // the range checked below, so they must be skipped.
    size_t boxCalls = 5;  // the frame box comes first
    for (const DCCall& call : dc.Calls()) {
        if (call.op != DCCall::Op::MoveTo && call.op != DCCall::Op::LineTo) continue;
        if (boxCalls > 0) {
            --boxCalls;
            continue;
        }
        // MoveTo and LineTo count alike, because a point after a gap is reached by a MoveTo alone.
        ++plotted;
        ASSERT_TRUE(call.x >= 10 && call.x <= 639 && call.y >= 80 && call.y <= 479)
            << call.ToString();
    }
    // One position per finite point while each column holds one point at most; beyond, a few
    // for each column.
    if (c.values.size() <= 629) {
        EXPECT_EQ(plotted, finite) << "one position per finite point";
    } else {
        // The smaller limit applies: 5000 finite points for the alternating NaN row, 629 * 8 =
        // 5032 for the longer rows.
        EXPECT_LE(plotted, std::min(finite, size_t{629} * 8)) << "a few positions per column";
    }
    // This stops the test on a wrong count, since the next line indexes the second text.
    ASSERT_EQ(dc.CallsOf(DCCall::Op::TextOut).size(), 2u) << "the status line and the label";
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the numbers open.
    EXPECT_EQ(dc.CallsOf(DCCall::Op::TextOut)[1].text.rfind("Trace Min: ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileTrace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& row) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must stay distinct after the replacement: "one NaN point"
                             // becomes "one_NaN_point".
                             std::string name = row.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
