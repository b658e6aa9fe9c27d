#include "CliMeasurement.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <thread>

#include "InstrumentLibrary.h"
#include "OutputPaths.h"
#include "Pictures.h"
#include "SeriesProgress.h"
#include "SigMFRecording.h"
#include "SweepSchedule.h"
#include "TerminationSignals.h"
#include "TraceDescription.h"
#include "TraceMath.h"
#include "VersionRecord.h"
#include "WholeFile.h"
#include "resource.h"

namespace {

unsigned MeasurementCommand(const CliOptions& options) {
    switch (options.measurement) {
        case Measurement::Slow:
            return ID_COMMAND_SLOWSWEEP;
        case Measurement::Fast:
            return ID_COMMAND_FASTSWEEP;
        case Measurement::TrackingGenerator:
            return ID_COMMAND_TGSWEEP;
        case Measurement::IQ:
            break;
    }
    switch (options.iqMode) {
        case IQMode::FM:
            return ID_COMMAND_IQFMDEMOD;
        case IQMode::AM:
            return ID_COMMAND_IQAMDEMOD;
        case IQMode::Raw:
            break;
    }
    return ID_COMMAND_SHOWRAWIQ;
}

// How long a wait between sweeps sleeps before it looks for a signal again.
constexpr auto kSignalPoll = std::chrono::milliseconds(20);

// False when a signal came first.
bool WaitUnlessSignalled(std::chrono::steady_clock::duration wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (TerminationSignal() == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return true;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(until - now, kSignalPoll));
    }
    return false;
}

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "sweepdemo-cli: %s\n", message.c_str());
    return status;
}

}  // namespace

CliMeasurement::CliMeasurement(const CliOptions& options, std::FILE* standardOutput)
    : options_(options),
      standardOutput_(standardOutput),
      ui_(options.dialogs, !options.yes, stdin) {
    previous_ = UserInterface::Install(&ui_);
    doc_.AddView(&view_);
    router_.SetTargets({&doc_});
}

CliMeasurement::~CliMeasurement() {
    doc_.RemoveView(&view_);
    UserInterface::Install(previous_);
}

int CliMeasurement::Execute(unsigned command) {
    if (!router_.Query(command).m_bEnabled) {
        return Fail(command == ID_COMMAND_TGSWEEP
                        ? "no tracking generator answered: the sweep is not available"
                        : "the analyzer refused the command",
                    1);
    }
    const std::string before = doc_.m_strResult;
    router_.Execute(command);
    if (ui_.Refusal()) return Fail(*ui_.Refusal(), 2);
    if (ui_.Failure()) return Fail(*ui_.Failure(), 1);
    if (options_.log && doc_.m_strResult != before) {
        std::fprintf(stderr, "%s\n", doc_.m_strResult.c_str());
    }
    // The call under way has returned: a signal that came meanwhile ends the run here.
    if (const int status = TerminationStatus()) return status;
    return 0;
}

int CliMeasurement::Measure() {
    measured_ = std::chrono::system_clock::now();
    if (const int status = Execute(MeasurementCommand(options_))) return status;
    // A measurement the library refused left no trace; its result line says why.
    if (!doc_.m_bTraceValid) return Fail(doc_.m_strResult, 1);
    // A script must not take an empty trace for a measurement; the result line says why.
    if (doc_.m_nTracePoints <= 0) {
        return Fail("the analyzer delivered no points (" + doc_.m_strResult + ")", 1);
    }
    return 0;
}

int CliMeasurement::CheckOutputs() {
    std::vector<std::string> paths;
    const auto add = [&](const std::optional<std::string>& path, const char* suffix = "") {
        if (path) paths.push_back(OutputPath(*path + suffix));
    };
    if (options_.csvPath != "-") add(options_.csvPath);
    add(options_.pngPath);
    add(options_.pdfPath);
    add(options_.waterfallPath);
    add(options_.chartPath);
    add(options_.dbPath);
    add(options_.sigmfBase, ".sigmf-data");
    add(options_.sigmfBase, ".sigmf-meta");
    if (const std::optional<std::string> refusal = CheckOutputPaths(paths))
        return Fail(*refusal, 2);
    if (!options_.Logging()) return 0;
    logs_.emplace(options_, options_.csvPath == "-" ? "-" : OutputPath(options_.csvPath),
                  standardOutput_, SweepsAsked());
    std::string error;
    if (!logs_->Open(error)) return Fail(error, 2);
    return 0;
}

int CliMeasurement::Run() {
    if ((status_ = CheckOutputs()) != 0) return status_;
    // A picture that cannot be drawn is known before anything is measured.
    if (options_.pngPath || options_.pdfPath || options_.waterfallPath || options_.chartPath) {
        std::string error;
        pictures_ = LoadPictureWriters(error);
        if (pictures_ == nullptr) return status_ = Fail(error, 1);
    }
    for (const unsigned command : {ID_COMMAND_INITIALIZE, ID_COMMAND_CONFIGURE}) {
        if ((status_ = Execute(command)) != 0) return status_;
    }
    if (options_.Logging()) {
        status_ = RunSeries();
    } else if (options_.average > 1) {
        status_ = RunAveraged();
    } else if (options_.sigmfBase) {
        status_ = Record();
    } else {
        status_ = Measure();
    }
    return status_;
}

int CliMeasurement::Close() {
    if (!router_.Query(ID_COMMAND_CLOSE).m_bEnabled) return 0;
    const bool failedBefore = ui_.Failure().has_value();
    router_.Execute(ID_COMMAND_CLOSE);
    // A library lost in its Reset is a failure of the run, though all was measured.
    if (!failedBefore && ui_.Failure()) return Fail(*ui_.Failure(), 1);
    return 0;
}

std::string CliMeasurement::SweepsAsked() const {
    std::string sweeps = options_.repeat.value_or(0) > 0 ? std::to_string(*options_.repeat)
                         : options_.durationSeconds      ? "as many as the duration holds"
                                                         : "until interrupted";
    if (options_.durationSeconds)
        sweeps += ", for " + ShortestText(*options_.durationSeconds) + " s";
    if (options_.intervalSeconds > 0.0) {
        sweeps += ", one every " + ShortestText(options_.intervalSeconds) + " s";
    }
    if (options_.average > 1) sweeps += ", each the average of " + std::to_string(options_.average);
    return sweeps;
}

int CliMeasurement::TakeTrace(int sweeps, std::vector<double>& levels) {
    PowerAverage average;
    for (int n = 0; n < sweeps; ++n) {
        if (const int status = Measure()) return status;
        const std::span<const double> trace(doc_.m_pTrace.get(),
                                            static_cast<size_t>(doc_.m_nTracePoints));
        if (n == 0) {
            levels.assign(trace.begin(), trace.end());
        } else if (trace.size() != levels.size()) {
            return Fail("the sweep's points changed from " + std::to_string(levels.size()) +
                            " to " + std::to_string(trace.size()) + " between averaged sweeps",
                        1);
        }
        if (sweeps > 1) average.Add(trace);
        // A trace that the signal cut short is not written.
        if (n + 1 < sweeps && TerminationSignal() != 0) return TerminationStatus();
    }
    if (sweeps > 1) levels = average.Levels();
    return 0;
}

int CliMeasurement::RunSeries() {
    const SeriesPlan plan{options_.repeat.value_or(0), options_.intervalSeconds,
                          options_.durationSeconds, options_.average};
    const SweepSchedule schedule(plan, SweepSchedule::Clock::now());
    SeriesProgress progress(isatty(STDERR_FILENO) == 1 ? stderr : nullptr, plan.count);
    if (options_.waterfallPath) waterfall_.emplace(kWaterfallRows, kWaterfallColumns);
    LoggedTrace trace;
    for (int traces = 0; schedule.Takes(traces, SweepSchedule::Clock::now()); ++traces) {
        if (!WaitUnlessSignalled(schedule.WaitBefore(traces, SweepSchedule::Clock::now()))) break;
        trace.start = std::chrono::system_clock::now();
        trace.elapsedSeconds = schedule.Elapsed(SweepSchedule::Clock::now());
        if (const int status = TakeTrace(plan.average, trace.levels)) return status;
        std::string error;
        if (const int status = logs_->Add(trace, Columns(), error)) return Fail(error, status);
        seriesPoints_ = static_cast<int32_t>(trace.levels.size());
        if (waterfall_) waterfall_->Add(trace.elapsedSeconds, trace.levels);
        if (options_.chartPath) {
            lastSweep_.Add(doc_.m_traceAxis.At(0), doc_.m_traceAxis.At(seriesPoints_ - 1),
                           trace.levels);
        }
        progress.Show(traces + 1, schedule.Elapsed(SweepSchedule::Clock::now()));
        if (const int status = TerminationStatus()) return status;
    }
    return TerminationStatus();
}

int CliMeasurement::Record() {
    recording_.emplace(SigMFDescription{
        options_.sigmfDatatype, IQSampleRateHz(doc_.m_nDecimation), DescribeInstrumentLibrary(),
        std::string("sweepdemo-cli ") + GetVersionRecord().productVersionText});
    for (int packet = 0; packet < options_.packets; ++packet) {
        if (const int status = Measure()) return status;
        recording_->Add(doc_.m_iqPacket, measured_);
    }
    return 0;
}

int CliMeasurement::RunAveraged() {
    std::vector<double> levels;
    if (const int status = TakeTrace(options_.average, levels)) return status;
    KeepAsTrace(levels);
    return 0;
}

// The average becomes the document's trace, on the last sweep's axis, for the CSV and the view.
void CliMeasurement::KeepAsTrace(const std::vector<double>& levels) {
    const TraceAxis axis = doc_.m_traceAxis;
    const auto points = static_cast<int32_t>(levels.size());
    std::copy(levels.begin(), levels.end(), doc_.BeginTrace(points));
    doc_.CompleteTrace(points);
    doc_.m_traceAxis = axis;
    doc_.UpdateAllViews(nullptr);
}

TraceColumns CliMeasurement::Columns() const {
    TraceColumns columns = DescribeTrace(doc_);
    if (options_.average > 1) columns.settings += " average=" + std::to_string(options_.average);
    return columns;
}

int CliMeasurement::Write() {
    std::string error;
    if (!WriteOutputs(error)) return Fail(error, 1);
    return 0;
}

// The sweeps of a series are in their logs already; what a failure or a signal left of it is
// drawn too.
bool CliMeasurement::WriteSeriesPictures(std::string& error) {
    if (logs_->Count() == 0) return true;
    const TraceColumns& columns = logs_->Columns();
    const std::string title = columns.command + ": " + columns.settings;
    if (options_.chartPath &&
        !pictures_->writeChart(lastSweep_.Chart(title, columns.valueHeader), options_.chartFormat,
                               OutputPath(*options_.chartPath), error)) {
        return false;
    }
    if (!options_.waterfallPath) return true;
    const WaterfallSeries series{title + ", " + std::to_string(logs_->Count()) + " sweeps",
                                 columns.unit, columns.x.At(0), columns.x.At(seriesPoints_ - 1),
                                 waterfall_->Cells()};
    return pictures_->writeWaterfall(series, OutputPath(*options_.waterfallPath), error);
}

// A single measurement's trace as a chart.
bool CliMeasurement::WriteChart(std::string& error) {
    const TraceColumns columns = Columns();
    const int32_t points = columns.halvesSideBySide ? doc_.m_nTracePoints / 2 : doc_.m_nTracePoints;
    const std::span<const double> trace(doc_.m_pTrace.get(),
                                        static_cast<size_t>(doc_.m_nTracePoints));
    const ChartTrace chart = SingleTraceChart(
        columns.command + ": " + columns.settings, columns.valueHeader, columns.x.InSeconds(),
        columns.x.At(0), columns.x.At(points - 1), trace.first(static_cast<size_t>(points)),
        columns.halvesSideBySide ? trace.subspan(static_cast<size_t>(points)) : trace.last(0));
    return pictures_->writeChart(chart, options_.chartFormat, OutputPath(*options_.chartPath),
                                 error);
}

bool CliMeasurement::WriteOutputs(std::string& error) {
    if (logs_) return logs_->Finish(error) && WriteSeriesPictures(error);
    if (status_ != 0) return true;
    if (!WriteCsv(options_.csvPath, error)) return false;
    if (options_.pngPath && !pictures_->writePng(view_, OutputPath(*options_.pngPath), error)) {
        return false;
    }
    if (options_.pdfPath && !pictures_->writePdf(view_, OutputPath(*options_.pdfPath), error)) {
        return false;
    }
    if (options_.chartPath && !WriteChart(error)) return false;
    if (recording_ && !recording_->Write(OutputPath(*options_.sigmfBase), error)) return false;
    return true;
}

// Descriptor 1 leads to standard error while the library may print: a name of it means the
// program's standard output, which the duplicate holds.
std::string CliMeasurement::OutputPath(const std::string& path) const {
    if (standardOutput_ == nullptr) return path;
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        if (path == name) return "/dev/fd/" + std::to_string(fileno(standardOutput_));
    }
    return path;
}

bool CliMeasurement::WriteToStandardOutput(const std::string& text, std::string& error) {
    errno = 0;
    if (standardOutput_ != nullptr &&
        std::fwrite(text.data(), 1, text.size(), standardOutput_) == text.size() &&
        std::fflush(standardOutput_) == 0) {
        return true;
    }
    const int reason = standardOutput_ == nullptr ? EBADF : errno != 0 ? errno : EIO;
    error = std::string("Cannot write standard output: ") + std::strerror(reason);
    return false;
}

bool CliMeasurement::WriteCsv(const std::string& path, std::string& error) {
    const std::string text = TraceCsv(Columns(), doc_.m_pTrace.get(), doc_.m_nTracePoints);
    if (path != "-") return WriteWholeFile(OutputPath(path), text, error);
    return WriteToStandardOutput(text, error);
}
