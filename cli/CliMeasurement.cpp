#include "CliMeasurement.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "InstrumentLibrary.h"
#include "Pictures.h"
#include "SigMFRecording.h"
#include "SweepSeries.h"
#include "TerminationSignals.h"
#include "TraceDescription.h"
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

int CliMeasurement::Run() {
    // A picture that cannot be drawn is known before anything is measured.
    if (options_.pngPath || options_.pdfPath || options_.waterfallPath) {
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

int CliMeasurement::RunSeries() {
    log_.emplace(SweepsAsked(), options_.maxHold, options_.minHold,
                 options_.waterfallPath.has_value());
    const SeriesPlan plan{options_.repeat.value_or(0), options_.intervalSeconds,
                          options_.durationSeconds, options_.average};
    std::FILE* const terminal = isatty(STDERR_FILENO) == 1 ? stderr : nullptr;
    SweepSeries series(
        plan, doc_, [this] { return Measure(); }, terminal);
    const bool toStandardOutput = options_.csvPath == "-";
    return series.Run([&](LoggedTrace trace) {
        if (log_->Count() == 0) {
            log_->Start(DescribeTrace(options_, ui_, doc_), trace.levels.size());
        }
        log_->Add(std::move(trace));
        if (!toStandardOutput) {
            logText_ += log_->TakeNewText();
            return true;
        }
        // Flushed sweep by sweep, so that a pipe sees each as it completes.
        return WriteToStandardOutput(log_->TakeNewText(), streamError_);
    });
}

int CliMeasurement::RunAveraged() {
    const SeriesPlan plan{1, 0.0, std::nullopt, options_.average};
    SweepSeries series(
        plan, doc_, [this] { return Measure(); }, nullptr);
    return series.Run([this](const LoggedTrace& trace) {
        KeepAsTrace(trace.levels);
        return true;
    });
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

int CliMeasurement::Write() {
    std::string error;
    if (!WriteOutputs(error)) return Fail(error, 1);
    return 0;
}

// A series writes what it completed, also when a failure or a signal ended it.
bool CliMeasurement::WriteSeries(std::string& error) {
    if (log_->Count() == 0) return true;
    if (!streamError_.empty()) {
        error = streamError_;
        return false;
    }
    if (options_.csvPath != "-" && !WriteWholeFile(OutputPath(options_.csvPath), logText_, error)) {
        return false;
    }
    if (!options_.waterfallPath) return true;
    const TraceColumns& columns = log_->Columns();
    const WaterfallSeries series{columns.command + ": " + columns.settings + ", " +
                                     std::to_string(log_->Count()) + " sweeps",
                                 columns.valueHeader == "level_db" ? "dB" : "dBm", columns.x,
                                 log_->Traces()};
    return pictures_->writeWaterfall(series, OutputPath(*options_.waterfallPath), error);
}

bool CliMeasurement::WriteOutputs(std::string& error) {
    if (log_) return WriteSeries(error);
    if (status_ != 0) return true;
    if (!WriteCsv(options_.csvPath, error)) return false;
    if (options_.pngPath && !pictures_->writePng(view_, OutputPath(*options_.pngPath), error)) {
        return false;
    }
    if (options_.pdfPath && !pictures_->writePdf(view_, OutputPath(*options_.pdfPath), error)) {
        return false;
    }
    if (options_.sigmfBase) {
        const SigMFCapture capture{
            doc_.m_iqPacket, IQSampleRateHz(doc_.m_nDecimation), DescribeInstrumentLibrary(),
            std::string("sweepdemo-cli ") + GetVersionRecord().productVersionText, measured_};
        if (!WriteSigMF(OutputPath(*options_.sigmfBase), capture, error)) return false;
    }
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
    const std::string text =
        TraceCsv(DescribeTrace(options_, ui_, doc_), doc_.m_pTrace.get(), doc_.m_nTracePoints);
    if (path != "-") return WriteWholeFile(OutputPath(path), text, error);
    return WriteToStandardOutput(text, error);
}
