// The view draws each pixel column's points as the few lines that light the same pixels; over many
// random traces and the traces at the edges of the summary, its picture on the Qt drawing surface
// must be exactly that of a line through every point, each line drawn on its own: as the lit rows
// of each column, and as the pen's lines along the trace that a surface of no pixels gets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "EdgeTraces.h"
#include "SamePixels.h"
#include "ViewFixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A trace shaped like one of the instrument's: a random walk, white noise, a few carriers on a
// noise floor, or values on a coarse grid (many ties); with NaN sprinkled in at some rate.
std::vector<double> RandomTrace(std::mt19937_64& random, size_t count) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> noise(0.0, 1.0);
    const int shape = static_cast<int>(random() % 4);
    const double nanRates[] = {0.0, 0.0, 1e-4, 0.01, 0.3, 0.9};
    const double nanRate = nanRates[random() % 6];
    std::vector<double> values(count);
    double walk = 0.0;
    for (size_t i = 0; i < count; ++i) {
        switch (shape) {
            case 0:
                walk += noise(random);
                values[i] = walk;
                break;
            case 1:
                values[i] = noise(random);
                break;
            case 2:
                values[i] = -90.0 + 3.0 * noise(random) + (unit(random) < 1e-3 ? 70.0 : 0.0);
                break;
            default:
                values[i] = std::floor(4.0 * unit(random));
                break;
        }
        if (unit(random) < nanRate) values[i] = kNaN;
    }
    return values;
}

TEST(MergedLines, RandomTracesPaintAsEveryLineWould) {
    std::mt19937_64 random(20240601);
    std::vector<size_t> sizes = {2, 3, 629, 630, 631, 1000, 100000, 1000000};
    for (int i = 0; i < 120; ++i) {
        // Log-uniform from 2 to 20,000 points.
        sizes.push_back(static_cast<size_t>(std::exp(
            std::uniform_real_distribution<double>(std::log(2.0), std::log(20000.0))(random))));
    }
    ViewFixture f;
    for (size_t trace = 0; trace < sizes.size(); ++trace) {
        f.SetTrace(RandomTrace(random, sizes[trace]));
        for (const ViewSurface surface : kViewSurfaces) {
            ExpectSamePixels(f.view,
                             "trace " + std::to_string(trace) + " of " +
                                 std::to_string(sizes[trace]) + " points",
                             surface);
        }
    }
}

TEST(MergedLines, EdgeTracesPaintAsEveryLineWould) {
    ViewFixture f;
    for (const EdgeTrace& trace : EdgeTraces()) {
        f.SetTrace(trace.values);
        for (const ViewSurface surface : kViewSurfaces)
            ExpectSamePixels(f.view, trace.name, surface);
    }
}

}  // namespace
