/*
 * Builds named test traces, each a vector of doubles, for a requested number of points. A table
 * pairs each shape's name with a function that makes its values; EdgeTracesOf runs the whole table
 * at one count, and EdgeTraces repeats that for four counts and appends one longer trace. Shapes
 * tied to pixel columns ask TraceGeometry where the columns fall, so their marks follow the column
 * edges when the count changes. Random values come from fixed seeds, so a failing trace can be
 * made again.
 */
#include "EdgeTraces.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <utility>

#include "TraceGeometry.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The first point of every pixel column of a trace of `count` points.
std::vector<int32_t> ColumnStarts(int32_t count) {
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    std::vector<int32_t> starts;
    // Each step jumps to the first point right of the current column, so a column without points
    // adds no entry. The loop needs that point to lie beyond begin, or it would not end.
    for (int32_t begin = 0; begin < count; begin = layout.FirstPointRightOf(layout.X(begin))) {
        starts.push_back(begin);
    }
    return starts;
}

// Shapes that share a seed start from the same noise at a given count. Values centre on -90 with a
// deviation of 3, so levels such as -60 and -120 lie ten deviations out and stand clear as a run's
// top or bottom.
std::vector<double> Noise(int32_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> noise(-90.0, 3.0);
    std::vector<double> values(static_cast<size_t>(count));
    for (double& v : values) v = noise(random);
    return values;
}

// Noise with `mark` at each column's first point (or last, or both).
std::vector<double> AtColumnEdges(int32_t count, double mark, bool atFirst, bool atLast) {
    std::vector<double> values = Noise(count, 11);
    const std::vector<int32_t> starts = ColumnStarts(count);
    for (size_t c = 0; c < starts.size(); ++c) {
        // The last column has no next start, so it runs to count. In a column of one point, end -
        // 1 equals the start, and either flag marks that same point.
        const int32_t end = c + 1 < starts.size() ? starts[c + 1] : count;
        if (atFirst) values[static_cast<size_t>(starts[c])] = mark;
        if (atLast) values[static_cast<size_t>(end - 1)] = mark;
    }
    return values;
}

// Noise with NaN at every `period`-th point, and the points just before each NaN set by `end`
// (from the point's place before the NaN, 1 for the last, and the value it had).
std::vector<double> WithGaps(int32_t count, int period, double (*end)(int before, double value)) {
    std::vector<double> values = Noise(count, 13);
    for (int32_t i = period - 1; i < count; i += period) {
        values[static_cast<size_t>(i)] = kNaN;
        // Counting back stops short of the previous NaN: with period 10 and the NaN at 19, before
        // goes from 1 at point 18 to 9 at point 10. Points after the last NaN keep their noise.
        for (int before = 1; before < period && before <= i; ++before) {
            double& v = values[static_cast<size_t>(i - before)];
            v = end(before, v);
        }
    }
    return values;
}

// Runs of `length` NaNs from each column's first point (or ending at its last).
std::vector<double> NaNRunsAtColumnEdges(int32_t count, int32_t length, bool atFirst) {
    std::vector<double> values = Noise(count, 17);
    const std::vector<int32_t> starts = ColumnStarts(count);
    for (size_t c = 0; c < starts.size(); ++c) {
        const int32_t end = c + 1 < starts.size() ? starts[c + 1] : count;
        // The second bound keeps a run inside its own column, so a column no longer than the run
        // turns wholly NaN. For points 20 to 24 and length 3, the run is 20 to 22, or 24 back to
        // 22.
        for (int32_t k = 0; k < length && k < end - starts[c]; ++k) {
            values[static_cast<size_t>(atFirst ? starts[c] + k : end - 1 - k)] = kNaN;
        }
    }
    return values;
}

using Shape = std::function<std::vector<double>(int32_t)>;

struct NamedShape {
    const char* name;
    Shape make;
};

const NamedShape kShapes[] = {
    {"ramp up",
     [](int32_t n) {
         std::vector<double> v(static_cast<size_t>(n));
         for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
         return v;
     }},
    {"ramp down",
     [](int32_t n) {
         std::vector<double> v(static_cast<size_t>(n));
         for (int32_t i = 0; i < n; ++i) v[static_cast<size_t>(i)] = -0.5 * i;
         return v;
     }},
    {"sine",
     [](int32_t n) {
         std::vector<double> v(static_cast<size_t>(n));
         for (int32_t i = 0; i < n; ++i) {
             v[static_cast<size_t>(i)] = std::sin(2.0 * std::numbers::pi * 7.0 * i / n);
         }
         return v;
     }},
    {"constant", [](int32_t n) { return std::vector<double>(static_cast<size_t>(n), -42.5); }},
    {"constant zero with negative zeros",
     [](int32_t n) {
         std::vector<double> v(static_cast<size_t>(n), 0.0);
         // Negative zero compares equal to zero, so the trace stays constant in value though its
         // bits differ.
         for (size_t i = 1; i < v.size(); i += 3) v[i] = -0.0;
         return v;
     }},
    {"spikes at the first and last point",
     [](int32_t n) {
         std::vector<double> v = Noise(n, 3);
         v.front() = 0.0;
         v.back() = -200.0;
         return v;
     }},
    {"last point on the final column's maximum",
     [](int32_t n) {
         std::vector<double> v = Noise(n, 5);
         v.back() = -70.0;
         return v;
     }},
    {"last point on the final column's minimum",
     [](int32_t n) {
         std::vector<double> v = Noise(n, 5);
         // Raising the rest of the final column to about -70 leaves the last point, at -80, below
         // it. If that column holds one point, the loop changes nothing.
         const int32_t lastColumn = ColumnStarts(n).back();
         for (int32_t i = lastColumn; i + 1 < n; ++i) v[static_cast<size_t>(i)] += 20.0;
         v.back() = -80.0;
         return v;
     }},
    {"infinities among the values",
     [](int32_t n) {
         std::vector<double> v = Noise(n, 7);
         for (size_t i = 0; i < v.size(); i += 13) v[i] = i % 2 ? kInf : -kInf;
         return v;
     }},
    {"only infinities and one finite value",
     [](int32_t n) {
         std::vector<double> v(static_cast<size_t>(n), kInf);
         for (size_t i = 1; i < v.size(); i += 2) v[i] = -kInf;
         v[v.size() / 2] = 1.0;
         return v;
     }},
    {"NaN at each column's first point",
     [](int32_t n) { return AtColumnEdges(n, kNaN, true, false); }},
    {"NaN at each column's last point",
     [](int32_t n) { return AtColumnEdges(n, kNaN, false, true); }},
    {"+inf at each column's first point",
     [](int32_t n) { return AtColumnEdges(n, kInf, true, false); }},
    {"-inf at each column's last point",
     [](int32_t n) { return AtColumnEdges(n, -kInf, false, true); }},
    {"NaN at both ends of each column",
     [](int32_t n) { return AtColumnEdges(n, kNaN, true, true); }},
    {"NaN runs from each column's first point",
     [](int32_t n) { return NaNRunsAtColumnEdges(n, 3, true); }},
    {"NaN runs up to each column's last point",
     [](int32_t n) { return NaNRunsAtColumnEdges(n, 3, false); }},
    {"single finite points between NaN",
     [](int32_t n) {
         std::vector<double> v = Noise(n, 19);
         for (size_t i = 0; i < v.size(); ++i) {
             // Keeps points 1, 4, 7 and so on, each with no finite neighbour for a line to join it
             // to.
             if (i % 3 != 1) v[i] = kNaN;
         }
         return v;
     }},
    {"NaN and finite alternating",
     [](int32_t n) {
         std::vector<double> v = Noise(n, 23);
         for (size_t i = 0; i < v.size(); i += 2) v[i] = kNaN;
         return v;
     }},
    {"a gap every seven points",
     [](int32_t n) { return WithGaps(n, 7, [](int, double v) { return v; }); }},
    {"runs ending on a plateau at their top, on one row but not one value",
     [](int32_t n) {
         // The points 3, 2 and 1 before the NaN get -60.0006, -60.0004 and -60.0002, so the run's
         // highest value is its very last point.
         return WithGaps(
             n, 10, [](int before, double v) { return before <= 3 ? -60.0 - 0.0002 * before : v; });
     }},
    {"runs ending on a plateau at their top, reached before too",
     [](int32_t n) {
         return WithGaps(n, 10, [](int before, double v) {
             // The sixth point before the NaN gets -60.0012, so the run comes up to its top, drops
             // back into the noise for three points and returns.
             return before <= 2 || before == 6 ? -60.0 - 0.0002 * before : v;
         });
     }},
    {"runs ending on their bottom row",
     [](int32_t n) {
         return WithGaps(n, 10, [](int before, double v) {
             return before == 1 ? -120.0 : before == 2 ? -119.9999 : v;
         });
     }},
    {"constant with gaps",
     [](int32_t n) {
         std::vector<double> v(static_cast<size_t>(n), -42.5);
         for (size_t i = 4; i < v.size(); i += 5) v[i] = kNaN;
         return v;
     }},
};

}  // namespace

// The count must be above zero because some shapes write to the first, last or middle element,
// which an empty vector lacks.
std::vector<EdgeTrace> EdgeTracesOf(int32_t count) {
    std::vector<EdgeTrace> traces;
    for (const NamedShape& shape : kShapes) {
        traces.push_back({std::string(shape.name) + ", " + std::to_string(count) + " points",
                          shape.make(count)});
    }
    return traces;
}

std::vector<EdgeTrace> EdgeTraces() {
    std::vector<EdgeTrace> traces;
    for (const int32_t count : {10, 641, 3145, 100000}) {
        for (EdgeTrace& trace : EdgeTracesOf(count)) traces.push_back(std::move(trace));
    }
    // More pen lifts in a column than the summary keeps runs of.
    std::vector<double> alternating = Noise(400000, 29);
    // At about 636 points to a column this leaves some 318 one-point runs in each, against about
    // 80 at 100,000 points.
    for (size_t i = 0; i < alternating.size(); i += 2) alternating[i] = kNaN;
    traces.push_back({"NaN and finite alternating, 400000 points", std::move(alternating)});
    return traces;
}
