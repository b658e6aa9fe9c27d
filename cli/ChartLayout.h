// Where a chart of one trace puts its parts: the plot's rectangle, the ticks of both axes with
// their labels, the titles, and the peak with its label. Pure arithmetic, so that the ticks and
// labels are known exactly before anything is drawn.
#ifndef SWEEPDEMO_CLI_CHARTLAYOUT_H
#define SWEEPDEMO_CLI_CHARTLAYOUT_H

#include <optional>
#include <string>
#include <vector>

#include "Pictures.h"

namespace chart {

constexpr int kWidth = 960;
constexpr int kHeight = 600;
constexpr int kPlotLeft = 90;
constexpr int kPlotTop = 50;
constexpr int kPlotWidth = 820;
constexpr int kPlotHeight = 460;

// Shown in the plot when the trace has no finite value to draw.
constexpr const char* kNoFiniteValues = "No finite value to show: every value is NaN or infinite";

struct Tick {
    int position;  // x of a tick across, y of a tick up
    std::string label;
};

struct Peak {
    int index;  // of the point in the trace's values
    int pixelX;
    int pixelY;
    std::string label;  // "Peak: 315.0000 MHz, -0.52 dBm"
};

struct Layout {
    std::string title;
    std::string xTitle;  // "Frequency (MHz)" or "Time (s)"
    std::string yTitle;  // "Level (dBm)"
    double xLow = 0.0;   // the plot's left and right edges, in the axis's unit
    double xHigh = 1.0;
    double yLow = 0.0;  // its bottom and top edges
    double yHigh = 1.0;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
    std::optional<Peak> peak;  // none without a finite value
    std::string notice;        // kNoFiniteValues, or empty
};

Layout LayOut(const ChartTrace& trace);

// Point k's place along the x axis, in the axis's unit (MHz or s).
double PointX(const ChartTrace& trace, size_t k);
// Pixel positions of values in the axis's units.
int PixelX(const Layout& layout, double x);
int PixelY(const Layout& layout, double value);

}  // namespace chart

#endif
