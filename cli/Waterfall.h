// A logged series, reduced to its rows, as a heatmap: frequency across in MHz, time down in
// seconds, each level a colour of a perceptually uniform map (viridis), with a colour bar of the
// dB range and the sweep settings in a title line.
#ifndef SWEEPDEMO_CLI_WATERFALL_H
#define SWEEPDEMO_CLI_WATERFALL_H

#include <QColor>
#include <QImage>
#include <string>

#include "Pictures.h"

namespace waterfall {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;
// The heatmap itself; the ticks and labels lie around it.
constexpr int kPlotLeft = 80;
constexpr int kPlotTop = 40;
constexpr int kPlotWidth = kWaterfallColumns;
constexpr int kPlotHeight = kWaterfallRows;

// Shown over the plot when no level of the series is finite, instead of a scale.
constexpr const char* kNoFiniteLevels = "No finite level to show: every level is NaN or infinite";

// The colour of a level at `fraction` of the range: 0 is the lowest, 1 the highest.
QColor Colour(double fraction);

}  // namespace waterfall

QImage DrawWaterfall(const WaterfallSeries& series);
// The picture as a PNG file, written whole; false, with the reason in `error`, on failure.
bool WriteWaterfall(const WaterfallSeries& series, const std::string& path, std::string& error);

#endif
