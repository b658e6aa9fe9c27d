// Traces of 2^24 and 2^26 points with gaps: random runs of NaN and a long gap, a NaN every 97
// points, and a ramp cut every third point (thousands of runs to a column, each ending on its own
// top row). In a sample of columns the view's picture on the Qt drawing surface, as lit rows and
// as the pen's lines, must be exactly that of a line through every point, each line drawn on its
// own; and a column of more than 256 runs must come out right in a trace drawn whole.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "EveryLineDC.h"
#include "EveryPointDrawing.h"
#include "PixelImage.h"
#include "QtDC.h"
#include "SamePixels.h"
#include "TraceGeometry.h"
#include "ViewFixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A cheap generator: the traces are long.
class Random {
public:
    uint64_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

private:
    uint64_t m_state = 0x9E3779B97F4A7C15u;
};

void Noise(double* values, int32_t count, Random& random) {
    for (int32_t i = 0; i < count; ++i) {
        values[i] = -95.0 + 4.0 * (random.Unit() + random.Unit() + random.Unit() - 1.5);
    }
}

struct GappyShape {
    const char* name;
    void (*fill)(double* values, int32_t count);
};

const GappyShape kShapes[] = {
    {"runs of 1 to 40 NaN about every 120 points, and a gap of a twentieth",
     [](double* values, int32_t count) {
         Random random;
         Noise(values, count, random);
         for (int32_t i = 0; i < count; i += static_cast<int32_t>(random.Next() % 200)) {
             const auto length = static_cast<int32_t>(1 + random.Next() % 40);
             for (int32_t k = i; k < i + length && k < count; ++k) values[k] = kNaN;
         }
         for (int32_t i = count / 20 * 12; i < count / 20 * 13; ++i) values[i] = kNaN;
     }},
    {"a NaN every 97 points",
     [](double* values, int32_t count) {
         Random random;
         Noise(values, count, random);
         for (int32_t i = 0; i < count; i += 97) values[i] = kNaN;
     }},
    {"a ramp cut every third point",
     [](double* values, int32_t count) {
         for (int32_t i = 0; i < count; ++i) values[i] = i % 3 == 2 ? kNaN : static_cast<double>(i);
     }},
};

// The points of column x, and those of its neighbours that lines join to them.
struct ColumnPoints {
    int32_t from;
    int32_t to;
};

ColumnPoints AroundColumn(int32_t count, int x) {
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    const int32_t begin = layout.FirstPointRightOf(x - 1);
    const int32_t end = layout.FirstPointRightOf(x);
    return {begin > 0 ? begin - 1 : 0, end < count ? end + 1 : count};
}

void ExpectSampledColumnsAsEveryLine(ViewFixture& shown, const std::string& what,
                                     ViewSurface surface) {
    const int32_t count = shown.doc.m_nTracePoints;
    const double* values = shown.doc.m_pTrace.get();
    QImage picture = GreyImage(640, 480);
    {
        QPainter painter(&picture);
        shown.view.OnDraw(SurfaceOn(painter, surface).get());
    }
    const EveryPointTrace everyPoint(values, count);
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    const int gapStart = layout.X(count / 20 * 12);
    const int gapEnd = layout.X(count / 20 * 13);
    for (const int x : {10, 11, 200, gapStart - 1, gapStart, gapEnd, gapEnd + 1, 500, 637, 638}) {
        const ColumnPoints points = AroundColumn(count, x);
        QImage reference = GreyImage(640, 480);
        {
            QPainter painter(&reference);
            EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
            dc.FillSolidRect(0, 0, 640, 480, RGB(255, 255, 255));
            everyPoint.Draw(dc, points.from, points.to);
        }
        for (int y = plot::kBoxTop + 1; y < plot::kBoxBottom; ++y) {
            ASSERT_EQ(picture.pixel(x, y), reference.pixel(x, y))
                << what << " (" << SurfaceName(surface) << "): column " << x << ", row " << y;
        }
    }
}

TEST(GappyTrace, SampledColumnsOfLongTracesPaintAsEveryLineWould) {
    for (const int32_t count : {1 << 24, 1 << 26}) {
        for (const GappyShape& shape : kShapes) {
            ViewFixture shown;
            shape.fill(shown.doc.BeginTrace(count), count);
            shown.doc.CompleteTrace(count);
            for (const ViewSurface surface : kViewSurfaces) {
                ExpectSampledColumnsAsEveryLine(
                    shown, std::string(shape.name) + ", " + std::to_string(count) + " points",
                    surface);
            }
        }
    }
}

TEST(GappyTrace, AColumnOfMoreThan256RunsPaintsAsEveryLineWould) {
    // 1000 points to a column; column 300 holds 333 runs of two points between NaN, climbing.
    constexpr int32_t kCount = 629000;
    std::vector<double> values(kCount);
    Random random;
    Noise(values.data(), kCount, random);
    const ColumnPoints column = AroundColumn(kCount, 300);
    for (int32_t i = column.from + 1; i < column.to - 1; ++i) {
        values[static_cast<size_t>(i)] =
            (i - column.from) % 3 == 0 ? kNaN : -120.0 + 0.2 * (i - column.from);
    }
    ViewFixture shown;
    shown.SetTrace(values);
    for (const ViewSurface surface : kViewSurfaces) {
        ExpectSamePixels(shown.view, "333 runs in column 300", surface);
    }
}

}  // namespace
