/*
 * Runs one command line from the checks of its outputs to the written files, by sending the
 * document the same kind of commands a menu would. Run prepares the outputs and the instrument,
 * then takes a series, an average, a recording or a single measurement, and leaves its exit status
 * in m_status. Write depends on that status and on the logs, recording and trace that Run left
 * behind, so it belongs after Run. Steps return 0 to go on, while another value ends the run and
 * becomes its exit status. Failures print their message where they are found, so callers just pass
 * the status up.
 */
#include "CliMeasurement.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <thread>

#include "InstrumentLibrary.h"
#include "OutputPaths.h"
#include "Pictures.h"
#include "SeriesProgress.h"
#include "SigMFRecording.h"
#include "StandardOutput.h"
#include "SweepSchedule.h"
#include "TerminationSignals.h"
#include "TraceDescription.h"
#include "TraceMath.h"
#include "VersionRecord.h"
#include "WholeFile.h"
#include "resource.h"

namespace {

// IQ alone leaves the first switch, since its command depends on the mode as well; raw IQ leaves
// the second.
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
    // The signal is looked at before the time, so even a wait of zero is refused once a signal has
    // come. A wait of 50 ms sleeps about 20, 20 and 10 ms. The steady clock keeps a change of the
    // system time from stretching or cutting the wait.
    const auto until = std::chrono::steady_clock::now() + wait;
    while (TerminationSignal() == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return true;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(until - now, kSignalPoll));
    }
    return false;
}

// Hands the status back, so a caller can print and return in one statement.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "sweepdemo-cli: %s\n", message.c_str());
    return status;
}

}  // namespace

CliMeasurement::CliMeasurement(const CliOptions& options, std::FILE* standardOutput)
    : m_options(options),
      m_standardOutput(standardOutput),
      m_ui(options.dialogs, !options.yes, stdin) {
    // The interface installed before is kept for the destructor to put back. m_ui refers to the
    // answers in the caller's options, so those options must outlive this object.
    m_previous = UserInterface::Install(&m_ui);
    m_doc.AddView(&m_view);
    m_router.SetTargets({&m_doc});
}

CliMeasurement::~CliMeasurement() {
    // The view and the interface are members, so both are unhooked here, before they are destroyed
    // and leave dangling pointers behind.
    m_doc.RemoveView(&m_view);
    UserInterface::Install(m_previous);
}

// Gives 2 for a refused answer, 1 for a command that is disabled or reports a failure, and the
// signal's status if one came. A refusal or failure stays set in m_ui, so after the first one each
// later call fails as well.
int CliMeasurement::Execute(unsigned command) {
    if (!m_router.Query(command).m_bEnabled) {
        return Fail(command == ID_COMMAND_TGSWEEP
                        ? "no tracking generator answered: the sweep is not available"
                        : "the analyzer refused the command",
                    1);
    }
    // Kept so that a command which leaves the result line as it was does not log the old text
    // again.
    const std::string before = m_doc.m_strResult;
    m_router.Execute(command);
    if (m_ui.Refusal()) return Fail(*m_ui.Refusal(), 2);
    if (m_ui.Failure()) return Fail(*m_ui.Failure(), 1);
    if (m_options.log && m_doc.m_strResult != before) {
        std::fprintf(stderr, "%s\n", m_doc.m_strResult.c_str());
    }
    // The call under way has returned: a signal that came meanwhile ends the run here.
    if (const int status = TerminationStatus()) return status;
    return 0;
}

int CliMeasurement::Measure() {
    // Taken before the command runs, so the time stamp of a recorded packet is not later than its
    // measurement.
    m_measured = std::chrono::system_clock::now();
    if (const int status = Execute(MeasurementCommand(m_options))) return status;
    // A measurement the library refused left no trace; its result line says why.
    if (!m_doc.m_bTraceValid) return Fail(m_doc.m_strResult, 1);
    // A script must not take an empty trace for a measurement; the result line says why.
    if (m_doc.m_nTracePoints <= 0) {
        return Fail("the analyzer delivered no points (" + m_doc.m_strResult + ")", 1);
    }
    return 0;
}

int CliMeasurement::CheckOutputs() {
    std::vector<std::string> paths;
    // An output that was not asked for adds no path. The suffix turns the one SigMF base name into
    // the names of its two files.
    const auto add = [&](const std::optional<std::string>& path, const char* suffix = "") {
        if (path) paths.push_back(OutputPath(*path + suffix));
    };
    // "-" means standard output and is no file name to check.
    if (m_options.csvPath != "-") add(m_options.csvPath);
    add(m_options.pngPath);
    add(m_options.pdfPath);
    add(m_options.waterfallPath);
    add(m_options.chartPath);
    add(m_options.dbPath);
    add(m_options.sigmfBase, ".sigmf-data");
    add(m_options.sigmfBase, ".sigmf-meta");
    if (const std::optional<std::string> refusal = CheckOutputPaths(paths))
        return Fail(*refusal, 2);
    if (!m_options.Logging()) return 0;
    // The logs open before the instrument is touched, so one that cannot be written ends the run
    // with status 2 and nothing measured.
    m_logs.emplace(m_options, m_options.csvPath == "-" ? "-" : OutputPath(m_options.csvPath),
                   m_standardOutput, SweepsAsked());
    std::string error;
    if (!m_logs->Open(error)) return Fail(error, 2);
    return 0;
}

int CliMeasurement::Run() {
    if ((m_status = CheckOutputs()) != 0) return m_status;
    // A picture that cannot be drawn is known before anything is measured.
    if (m_options.pngPath || m_options.pdfPath || m_options.waterfallPath || m_options.chartPath) {
        std::string error;
        m_pictures = LoadPictureWriters(error);
        if (m_pictures == nullptr) return m_status = Fail(error, 1);
    }
    // The order matters: the instrument is initialized before it is configured, and the first
    // failure keeps the later command from running.
    for (const unsigned command : {ID_COMMAND_INITIALIZE, ID_COMMAND_CONFIGURE}) {
        if ((m_status = Execute(command)) != 0) return m_status;
    }
    // A level asked of the tracking generator is set before its sweep, or the sweep is not taken.
    if (m_options.measurement == Measurement::TrackingGenerator &&
        m_options.dialogs.count(IDD_TGLEVEL) != 0) {
        if ((m_status = Execute(ID_COMMAND_TGLEVEL)) != 0) return m_status;
        // Execute can return 0 although the level was refused, so the result line is looked at as
        // well.
        if (m_doc.ResultIsRefusal()) return m_status = Fail(m_doc.m_strResult, 1);
    }
    // The order of the tests decides which mode wins. A series comes first and does its own
    // averaging through its plan, so RunAveraged serves just the unlogged case.
    if (m_options.Logging()) {
        m_status = RunSeries();
    } else if (m_options.average > 1) {
        m_status = RunAveraged();
    } else if (m_options.sigmfBase) {
        m_status = Record();
    } else {
        m_status = Measure();
    }
    return m_status;
}

int CliMeasurement::Close() {
    // With the command disabled there is nothing to close, which is no failure.
    if (!m_router.Query(ID_COMMAND_CLOSE).m_bEnabled) return 0;
    // A failure known before closing has been reported already and must not be printed again.
    const bool failedBefore = m_ui.Failure().has_value();
    m_router.Execute(ID_COMMAND_CLOSE);
    // A library lost in its Reset is a failure of the run, though all was measured.
    if (!failedBefore && m_ui.Failure()) return Fail(*m_ui.Failure(), 1);
    return 0;
}

std::string CliMeasurement::SweepsAsked() const {
    // A repeat of 0 sets no count, just as none given does. A repeat of 10 with an interval of 2 s
    // and an average of 4 reads "10, one every 2 s, each the average of 4".
    std::string sweeps = m_options.repeat.value_or(0) > 0 ? std::to_string(*m_options.repeat)
                         : m_options.durationSeconds      ? "as many as the duration holds"
                                                          : "until interrupted";
    if (m_options.durationSeconds)
        sweeps += ", for " + ShortestText(*m_options.durationSeconds) + " s";
    if (m_options.intervalSeconds > 0.0) {
        sweeps += ", one every " + ShortestText(m_options.intervalSeconds) + " s";
    }
    if (m_options.average > 1)
        sweeps += ", each the average of " + std::to_string(m_options.average);
    return sweeps;
}

// Leaves one trace in `levels`, which is complete only when 0 is returned. A single sweep is
// copied as it is and never goes through the average.
int CliMeasurement::TakeTrace(int sweeps, std::vector<double>& levels) {
    PowerAverage average;
    for (int n = 0; n < sweeps; ++n) {
        if (const int status = Measure()) return status;
        const std::span<const double> trace(m_doc.m_pTrace.get(),
                                            static_cast<size_t>(m_doc.m_nTracePoints));
        // The first sweep fixes the number of points. If 401 points are followed by 400, the run
        // fails, since the two could not be averaged point by point.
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
    const SeriesPlan plan{m_options.repeat.value_or(0), m_options.intervalSeconds,
                          m_options.durationSeconds, m_options.average};
    const SweepSchedule schedule(plan, SweepSchedule::Clock::now());
    SeriesProgress progress(isatty(STDERR_FILENO) == 1 ? stderr : nullptr, plan.count);
    if (m_options.waterfallPath) m_waterfall.emplace(kWaterfallRows, kWaterfallColumns);
    LoggedTrace trace;
    // The schedule is asked again before each trace, with the number taken so far, so a count and
    // a duration can both end the loop.
    for (int traces = 0; schedule.Takes(traces, SweepSchedule::Clock::now()); ++traces) {
        if (!WaitUnlessSignalled(schedule.WaitBefore(traces, SweepSchedule::Clock::now()))) break;
        // Both times are read after the wait and before the first sweep, so an averaged trace
        // carries the time its first sweep began.
        trace.start = std::chrono::system_clock::now();
        trace.elapsedSeconds = schedule.Elapsed(SweepSchedule::Clock::now());
        // Traces stored earlier stay in the logs, which WriteOutputs finishes whatever the status.
        if (const int status = TakeTrace(plan.average, trace.levels)) return status;
        std::string error;
        // The columns are the series' own: described once, from its first trace.
        const int stored = m_logs->Count() == 0 ? m_logs->Start(trace, Columns(), error)
                                                : m_logs->Add(trace, error);
        // A log's non-zero result is itself the exit status.
        if (stored != 0) return Fail(error, stored);
        // Kept for WriteSeriesPictures, which needs the index of the last point to find the end of
        // the axis.
        m_seriesPoints = static_cast<int32_t>(trace.levels.size());
        if (m_waterfall) m_waterfall->Add(trace.elapsedSeconds, trace.levels);
        if (m_options.chartPath) {
            m_lastSweep.Add(m_doc.m_traceAxis.At(0), m_doc.m_traceAxis.At(m_seriesPoints - 1),
                            trace.levels);
        }
        progress.Show(traces + 1, schedule.Elapsed(SweepSchedule::Clock::now()));
        // Looked at after the trace is stored, so a signal during the logging does not lose it.
        if (const int status = TerminationStatus()) return status;
    }
    // Gives the signal's status if a wait was broken off, and 0 if the schedule simply ran out.
    return TerminationStatus();
}

int CliMeasurement::Record() {
    // The decimation is read here, after Run has configured the instrument, so the sample rate
    // belongs to the settings in use.
    m_recording.emplace(SigMFDescription{
        m_options.sigmfDatatype, IQSampleRateHz(m_doc.m_nDecimation), DescribeInstrumentLibrary(),
        std::string("sweepdemo-cli ") + GetVersionRecord().productVersionText});
    for (int packet = 0; packet < m_options.packets; ++packet) {
        // A failure at a later packet drops the whole recording, because WriteOutputs writes it
        // only when the status is 0.
        if (const int status = Measure()) return status;
        m_recording->Add(m_doc.m_iqPacket, m_measured);
    }
    return 0;
}

int CliMeasurement::RunAveraged() {
    std::vector<double> levels;
    if (const int status = TakeTrace(m_options.average, levels)) return status;
    KeepAsTrace(levels);
    return 0;
}

// The average becomes the document's trace, on the last sweep's axis, for the CSV and the view.
void CliMeasurement::KeepAsTrace(const std::vector<double>& levels) {
    // The axis is copied first and put back after the new trace is complete, so nothing the trace
    // calls do to it can part the average from its frequencies or times.
    const TraceAxis axis = m_doc.m_traceAxis;
    const auto points = static_cast<int32_t>(levels.size());
    std::copy(levels.begin(), levels.end(), m_doc.BeginTrace(points));
    m_doc.CompleteTrace(points);
    m_doc.m_traceAxis = axis;
    // The views are told last, when levels and axis belong together.
    m_doc.UpdateAllViews(nullptr);
}

TraceColumns CliMeasurement::Columns() const {
    TraceColumns columns = DescribeTrace(m_doc);
    // The average becomes part of the settings text, so it shows in the CSV description and in
    // chart titles alike.
    if (m_options.average > 1) columns.settings += " average=" + std::to_string(m_options.average);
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
    // Without a stored sweep there are no described columns and no last point, so no picture is
    // drawn and this counts as success.
    if (m_logs->Count() == 0) return true;
    const TraceColumns& columns = m_logs->Columns();
    const std::string title = columns.command + ": " + columns.settings;
    if (m_options.chartPath &&
        !m_pictures->writeChart(m_lastSweep.Chart(title, columns.valueHeader),
                                m_options.chartFormat, OutputPath(*m_options.chartPath), error)) {
        return false;
    }
    if (!m_options.waterfallPath) return true;
    const WaterfallSeries series{title + ", " + std::to_string(m_logs->Count()) + " sweeps",
                                 columns.unit, columns.x.At(0), columns.x.At(m_seriesPoints - 1),
                                 m_waterfall->Cells()};
    return m_pictures->writeWaterfall(series, OutputPath(*m_options.waterfallPath), error);
}

// A single measurement's trace as a chart.
bool CliMeasurement::WriteChart(std::string& error) {
    const TraceColumns columns = Columns();
    // Two halves share one x axis: 1000 stored values make 500 points, the first 500 for the main
    // line and the rest for the second. Otherwise the second line is an empty span.
    const int32_t points =
        columns.halvesSideBySide ? m_doc.m_nTracePoints / 2 : m_doc.m_nTracePoints;
    const std::span<const double> trace(m_doc.m_pTrace.get(),
                                        static_cast<size_t>(m_doc.m_nTracePoints));
    const ChartTrace chart = SingleTraceChart(
        columns.command + ": " + columns.settings, columns.valueHeader, columns.x.InSeconds(),
        columns.x.At(0), columns.x.At(points - 1), trace.first(static_cast<size_t>(points)),
        columns.halvesSideBySide ? trace.subspan(static_cast<size_t>(points)) : trace.last(0));
    return m_pictures->writeChart(chart, m_options.chartFormat, OutputPath(*m_options.chartPath),
                                  error);
}

bool CliMeasurement::WriteOutputs(std::string& error) {
    // A series is finished even after a failure or a signal, so what it gathered is kept. A single
    // measurement writes nothing unless its status is 0.
    if (m_logs) return m_logs->Finish(error) && WriteSeriesPictures(error);
    if (m_status != 0) return true;
    if (!WriteCsv(m_options.csvPath, error)) return false;
    // The outputs are written one after another, and the first failure leaves the later ones
    // unwritten.
    if (m_options.pngPath && !m_pictures->writePng(m_view, OutputPath(*m_options.pngPath), error)) {
        return false;
    }
    if (m_options.pdfPath && !m_pictures->writePdf(m_view, OutputPath(*m_options.pdfPath), error)) {
        return false;
    }
    if (m_options.chartPath && !WriteChart(error)) return false;
    if (m_recording && !m_recording->Write(OutputPath(*m_options.sigmfBase), error)) return false;
    return true;
}

// Descriptor 1 leads to standard error while the library may print: a name of it means the
// program's standard output, which the duplicate holds.
std::string CliMeasurement::OutputPath(const std::string& path) const {
    if (m_standardOutput == nullptr) return path;
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        // If the duplicate is descriptor 5, "/dev/stdout" becomes "/dev/fd/5".
        if (path == name) return "/dev/fd/" + std::to_string(fileno(m_standardOutput));
    }
    return path;
}

bool CliMeasurement::WriteCsv(const std::string& path, std::string& error) {
    // The text is built whole before anything is written, and is the same for a file and for
    // standard output.
    const std::string text = TraceCsv(Columns(), m_doc.m_pTrace.get(), m_doc.m_nTracePoints);
    if (path != "-") return WriteWholeFile(OutputPath(path), text, error);
    return WriteToStandardOutput(m_standardOutput, text, error);
}
