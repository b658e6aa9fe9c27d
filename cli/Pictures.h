// The runner's pictures: the view as PNG or PDF, a series as a waterfall, and one trace as a
// labelled chart in PNG, PDF or SVG. Qt draws them, in a module of their own that is loaded
// (starting Qt's GUI, offscreen) only when a picture is asked for, so that a run that writes CSV
// alone never loads Qt's GUI library.
#ifndef SWEEPDEMO_CLI_PICTURES_H
#define SWEEPDEMO_CLI_PICTURES_H

#include <span>
#include <string>

#include "WaterfallRows.h"

class CView;

struct WaterfallSeries {
    std::string title;  // the command and its settings
    std::string unit;   // of the levels: "dBm" or "dB"
    double firstHz;     // of the first column's first point
    double lastHz;      // of the last column's last point
    WaterfallCells cells;
};

// One trace for a chart: its values evenly spaced from firstX to lastX (in Hz, or seconds for
// a time axis), with a second line beside it where there is one (a max hold, or Q beside I).
struct ChartTrace {
    std::string title;      // the command and its settings
    bool timeAxis = false;  // x in seconds rather than Hz
    std::string quantity;   // of the values: "Level", "Deviation", "Amplitude", "Sample"
    std::string unit;       // "dBm", "dB", "Hz", "%", "counts"
    double firstX = 0.0;
    double lastX = 0.0;
    std::span<const double> values;
    std::string valuesName;  // the legend's name of the values: "last sweep", "I"
    std::span<const double> second;
    std::string secondName;  // "max hold of 12 sweeps", "Q"
};

enum class ChartFormat { Png, Pdf, Svg };

// Each writes its file whole or not at all; false, with the reason in `error`, when it cannot.
struct PictureWriters {
    bool (*writePng)(CView& view, const std::string& path, std::string& error);
    bool (*writePdf)(CView& view, const std::string& path, std::string& error);
    bool (*writeWaterfall)(const WaterfallSeries& series, const std::string& path,
                           std::string& error);
    bool (*writeChart)(const ChartTrace& trace, ChartFormat format, const std::string& path,
                       std::string& error);
};

// The module's writers, loaded on the first call; null, with the reason in `error`, when the
// module cannot be loaded.
const PictureWriters* LoadPictureWriters(std::string& error);

// The name of the one function the module exports: it returns the writers.
constexpr const char* kPictureWritersEntry = "sweepdemo_cli_picture_writers";

#endif
