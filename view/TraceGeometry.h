// Where the trace screen puts things: the frame box, and the pure arithmetic from a trace's
// values to device coordinates inside it. Points that are not finite have no position.
#ifndef SWEEPDEMO_VIEW_TRACEGEOMETRY_H
#define SWEEPDEMO_VIEW_TRACEGEOMETRY_H

#include <cstdint>

namespace plot {

// The whole picture, filled white, and the frame box around the trace (device units).
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kBoxLeft = 9;
constexpr int kBoxTop = 79;
constexpr int kBoxRight = 640;
constexpr int kBoxBottom = 480;
// What a drawing covers: the fill, and the box's right and bottom edges just beyond it.
constexpr int kDrawnWidth = kBoxRight + 1;
constexpr int kDrawnHeight = kBoxBottom + 1;
// The trace lies inside the box: the first point on its first column, the maximum on its top row
// and the minimum on its bottom row.
constexpr int kPlotLeft = kBoxLeft + 1;
constexpr int kPlotWidth = kBoxRight - kBoxLeft - 2;
constexpr int kPlotTop = kBoxTop + 1;
constexpr int kPlotBottom = kBoxBottom - 1;
// A trace without vertical range is drawn on this row, midway between the top and bottom rows.
constexpr int kFlatY = (kPlotTop + kPlotBottom) / 2;

}  // namespace plot

// The smallest and largest finite values of a trace. With no finite value, `found` is false and
// both are NaN.
struct TraceExtremes {
    double min;
    double max;
    bool found;
};

// Maps point i of a trace of `count` points and its value to device coordinates.
class TraceGeometry {
public:
    // count > 0; `extremes` found over the same values.
    TraceGeometry(int32_t count, const TraceExtremes& extremes);

    // i / n of the plot's width from its left column, truncated: the left column for point 0,
    // never reaching the column after the width.
    int X(int32_t i) const {
        return static_cast<int>(static_cast<double>(i) / m_count * plot::kPlotWidth +
                                plot::kPlotLeft);
    }
    // The first point whose x lies right of column x, or the count when none does. X never
    // decreases with i, so a caller walking the points needs X only where this says it changes.
    int32_t FirstPointRightOf(int x) const;
    // (v - min) / (max - min) of the plot's height up from its bottom row, truncated: the bottom
    // row for the minimum, the top row for the maximum. v must be finite and within [min, max].
    // When max - min overflows, both terms are halved first so the quotient stays within [0, 1].
    int Y(double v) const {
        if (m_flat) return plot::kFlatY;
        return static_cast<int>(plot::kPlotBottom - (v * m_scale - m_scaledMin) / m_scaledRange *
                                                        (plot::kPlotBottom - plot::kPlotTop));
    }

private:
    int32_t m_points;
    double m_count;
    double m_scale = 1.0;  // exact for every range that does not overflow
    double m_scaledMin = 0.0;
    double m_scaledRange = 0.0;
    bool m_flat = true;
};

#endif
