// The runner's pictures: the view as PNG or PDF, and a series as a waterfall. Qt draws them, in a
// module of their own that is loaded (starting Qt's GUI, offscreen) only when a picture is asked
// for, so that a run that writes CSV alone never loads Qt's GUI library.
#ifndef SWEEPDEMO_CLI_PICTURES_H
#define SWEEPDEMO_CLI_PICTURES_H

#include <string>
#include <vector>

#include "SweepLog.h"
#include "TraceAxis.h"

class CView;

struct WaterfallSeries {
    std::string title;  // the command and its settings
    std::string unit;   // of the levels: "dBm" or "dB"
    TraceAxis axis;     // where each point lies
    const std::vector<LoggedTrace>& traces;
};

// Each writes its file whole or not at all; false, with the reason in `error`, when it cannot.
struct PictureWriters {
    bool (*writePng)(CView& view, const std::string& path, std::string& error);
    bool (*writePdf)(CView& view, const std::string& path, std::string& error);
    bool (*writeWaterfall)(const WaterfallSeries& series, const std::string& path,
                           std::string& error);
};

// The module's writers, loaded on the first call; null, with the reason in `error`, when the
// module cannot be loaded.
const PictureWriters* LoadPictureWriters(std::string& error);

// The name of the one function the module exports: it returns the writers.
constexpr const char* kPictureWritersEntry = "sweepdemo_cli_picture_writers";

#endif
