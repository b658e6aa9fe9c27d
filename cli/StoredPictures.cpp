/*
 * Draws a stored log as a waterfall or a chart and writes the pictures asked for. DrawStoredLog
 * rules out a picture path that is the log itself, loads the picture writers, then lets
 * DrawWaterfall or DrawChart gather the sweeps through a callback given to ReadStoredLog. Both
 * return false with the reason in the shared error string, which DrawStoredLog prints and turns
 * into the exit status. No picture is written before the log has been read to its end without an
 * error.
 */
#include "StoredPictures.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "TraceChart.h"
#include "TraceKind.h"
#include "TraceKindTable.h"
#include "WaterfallRows.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "sweepdemo-cli: %s\n", message.c_str());
    return 1;
}

// Compares device and inode rather than names, so another spelling of the path or a link to the
// log is recognised too. A picture that does not exist yet makes stat fail and counts as a
// different file.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// A command "slow" with settings "X" gives "slow: X"; a log without a command is titled "log".
std::string Title(const StoredRun& run) {
    return (run.command.empty() ? std::string("log") : run.command) +
           (run.settings.empty() ? "" : ": " + run.settings);
}

// Both stores hold the levels of sweeps alone, which a log's header or run names.
const char* LevelUnit(const StoredRun& run) {
    const TraceKindRow* kind = LoggedKindByHeader(run.valueHeader);
    return kind != nullptr ? kind->unit : TraceKindOf(TRACE_SPECTRUM).unit;
}

bool DrawWaterfall(const CliOptions& options, const PictureWriters& writers, std::string& error) {
    WaterfallRows rows(kWaterfallRows, kWaterfallColumns);
    StoredRun run;
    double firstHz = 0.0;
    double lastHz = 0.0;
    bool oneTrace = false;  // the CSV of one trace, which has no times to draw
    const bool read = ReadStoredLog(
        options.storedLogPath, options.window,
        [&](const StoredRun& stored, const StoredSweep& sweep) {
            oneTrace = sweep.timestamp.empty();
            if (oneTrace) return;
            // The title and the frequency axis come from the first sweep in the window; later
            // sweeps add only their time and levels. The run is copied because the reader's own
            // need not last beyond the read.
            if (rows.Sweeps() == 0) {
                run = stored;
                firstHz = sweep.firstX;
                lastHz = sweep.lastX;
            }
            rows.Add(sweep.elapsedSeconds, sweep.values);
        },
        error);
    if (!read) return false;
    // A successful read may still have handed on nothing. The message mentions the times only when
    // the window had an end that could have shut sweeps out.
    if (oneTrace || rows.Sweeps() == 0) {
        error =
            "Cannot draw " + options.storedLogPath + " as a waterfall: " +
            (oneTrace ? std::string("it holds no logged series")
                      : std::string("it holds no sweep") + (options.window.from || options.window.to
                                                                ? " between the times asked"
                                                                : ""));
        return false;
    }
    const std::string title = Title(run) + ", " + std::to_string(rows.Sweeps()) + " sweeps";
    // A waterfall is written as PNG alone, so the options must hold a PNG path by the time this
    // runs.
    return writers.writeWaterfall({title, LevelUnit(run), firstHz, lastHz, rows.Cells()},
                                  *options.pngPath, error);
}

bool DrawChart(const CliOptions& options, const PictureWriters& writers, std::string& error) {
    LastSweepHold series;
    StoredRun run;
    // These are copies because a sweep's spans are good only during the callback. The chart in
    // turn refers to these vectors or to series, so they must stay alive and unchanged until the
    // last picture is written.
    std::vector<double> values;  // one trace's, from the CSV of one trace
    std::vector<double> second;
    std::optional<std::pair<double, double>> traceSpan;  // first and last x of that trace
    const bool read = ReadStoredLog(
        options.storedLogPath, options.window,
        [&](const StoredRun& stored, const StoredSweep& sweep) {
            run = stored;
            // The timestamp tells the two kinds of log apart: a sweep of a series has one, the CSV
            // of one trace does not.
            if (!sweep.timestamp.empty()) {
                series.Add(sweep.firstX, sweep.lastX, sweep.values);
                return;
            }
            values.assign(sweep.values.begin(), sweep.values.end());
            second.assign(sweep.second.begin(), sweep.second.end());
            traceSpan = {sweep.firstX, sweep.lastX};
        },
        error);
    if (!read) return false;
    ChartTrace chart;
    if (traceSpan) {
        chart = SingleTraceChart(Title(run), run.valueHeader, run.timeAxis, traceSpan->first,
                                 traceSpan->second, values, second);
    } else if (series.Sweeps() > 0) {
        chart = series.Chart(Title(run), run.valueHeader);
    } else {
        error = "Cannot draw " + options.storedLogPath + " as a chart: it holds no trace" +
                (options.window.from || options.window.to ? " between the times asked" : "");
        return false;
    }
    // The formats are written in this order, and the first failure stops the loop: if the PDF
    // fails, the PNG is already there and the SVG is not tried.
    for (const auto& [path, format] : {std::pair{options.pngPath, ChartFormat::Png},
                                       std::pair{options.pdfPath, ChartFormat::Pdf},
                                       std::pair{options.svgPath, ChartFormat::Svg}}) {
        if (path && !writers.writeChart(chart, format, *path, error)) return false;
    }
    return true;
}

}  // namespace

int DrawStoredLog(const CliOptions& options) {
    // A picture written over the log it is drawn from would lose the log.
    for (const std::optional<std::string>& picture :
         {options.pngPath, options.pdfPath, options.svgPath}) {
        if (picture && SameFile(*picture, options.storedLogPath)) {
            std::fprintf(stderr, "sweepdemo-cli: %s is the log to draw, not a picture to write\n",
                         picture->c_str());
            return 2;
        }
    }
    std::string error;
    // Loaded before the log is opened, so that missing writers are reported without first reading
    // a long log.
    const PictureWriters* writers = LoadPictureWriters(error);
    if (writers == nullptr) return Fail(error);
    const bool drawn = options.storedPicture == StoredPicture::Waterfall
                           ? DrawWaterfall(options, *writers, error)
                           : DrawChart(options, *writers, error);
    return drawn ? 0 : Fail(error);
}
