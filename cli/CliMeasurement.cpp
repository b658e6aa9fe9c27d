#include "CliMeasurement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "NumberText.h"
#include "TracePicture.h"
#include "WholeFile.h"
#include "resource.h"

namespace {

constexpr double kIQSampleRateHz = 486111.1111;
constexpr int kRawWindowStart = 3840;
constexpr int kRawWindowLength = 256;
constexpr int kDemodWindowStart = 3000;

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

int CliMeasurement::Run() {
    for (const unsigned command : {unsigned{ID_COMMAND_INITIALIZE}, unsigned{ID_COMMAND_CONFIGURE},
                                   MeasurementCommand(options_)}) {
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
    }
    // A measurement the library refused left no trace; its result line says why.
    if (!doc_.m_bTraceValid) return Fail(doc_.m_strResult, 1);
    // A script must not take an empty trace for a measurement; the result line says why.
    if (doc_.m_nTracePoints <= 0) {
        return Fail("the analyzer delivered no points (" + doc_.m_strResult + ")", 1);
    }
    return 0;
}

int CliMeasurement::Write() {
    std::string error;
    if (!WriteCsv(options_.csvPath, error)) return Fail(error, 1);
    if (options_.pngPath && !WritePng(view_, OutputPath(*options_.pngPath), error)) {
        return Fail(error, 1);
    }
    if (options_.pdfPath && !WritePdf(view_, OutputPath(*options_.pdfPath), error)) {
        return Fail(error, 1);
    }
    return 0;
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

double CliMeasurement::AcceptedNumber(int templateId, int controlId) const {
    const AnsweredDialog* dialog = ui_.Accepted(templateId);
    return dialog ? ParseDouble(dialog->GetWindowText(controlId)).value_or(0.0) : 0.0;
}

std::string CliMeasurement::Settings() const {
    std::string settings;
    for (const DialogOption* option : DialogOptionsFor(options_.measurement)) {
        const AnsweredDialog* dialog = ui_.Accepted(option->templateId);
        if (dialog == nullptr) continue;
        std::string value;
        if (option->spellings.empty()) {
            value = dialog->GetWindowText(option->controlId);
        } else {
            const int index = dialog->GetCurSel(option->controlId);
            if (index < 0 || static_cast<size_t>(index) >= option->spellings.size()) continue;
            value = option->spellings[static_cast<size_t>(index)];
        }
        if (!settings.empty()) settings += ' ';
        settings.append(option->name + 2).append(1, '=').append(value);
    }
    if (options_.measurement == Measurement::IQ) {
        settings += std::string(" mode=") + (options_.iqMode == IQMode::FM   ? "fm"
                                             : options_.iqMode == IQMode::AM ? "am"
                                                                             : "raw");
    }
    return settings;
}

// A sweep's points spread linearly from its start to its stop frequency.
std::function<double(int)> CliMeasurement::SweepFrequencies(double centerHz, double spanHz) const {
    const int n = doc_.m_nTracePoints;
    const double start = centerHz - spanHz * 0.5;
    const double step = n > 1 ? spanHz / (n - 1) : 0.0;
    return [=](int i) { return n > 1 ? start + step * i : centerHz; };
}

TraceColumns CliMeasurement::Columns() const {
    TraceColumns columns{options_.command, Settings(),  doc_.m_strResult,
                         "frequency_hz",   "level_dbm", {}};
    switch (options_.measurement) {
        case Measurement::Slow:
            columns.x = SweepFrequencies(AcceptedNumber(IDD_SLOWSWEEP, IDC_SLOW_CENTER) * 1e6,
                                         AcceptedNumber(IDD_SLOWSWEEP, IDC_SLOW_SPAN) * 1e3);
            return columns;
        case Measurement::Fast:
            columns.x = SweepFrequencies(AcceptedNumber(IDD_FASTSWEEP, IDC_FAST_CENTER) * 1e6,
                                         AcceptedNumber(IDD_FASTSWEEP, IDC_FAST_SPAN) * 1e6);
            return columns;
        case Measurement::TrackingGenerator:
            // Trace point k is frequency point k + 1: 2 MHz to 1000 MHz.
            columns.valueHeader = "level_db";
            columns.x = [](int k) { return (k + 2) * 1e6; };
            return columns;
        case Measurement::IQ:
            break;
    }
    const double sampleRate = kIQSampleRateHz / doc_.m_nDecimation;
    columns.xHeader = "time_s";
    switch (doc_.m_nTraceKind) {
        case TRACE_RAW_IQ:
            columns.valueHeader = "count";
            columns.x = [=](int k) {
                return (kRawWindowStart + k % kRawWindowLength) / sampleRate;
            };
            return columns;
        case TRACE_FM:
            columns.valueHeader = "deviation_hz";
            break;
        default:
            columns.valueHeader = "amplitude_pct";
            break;
    }
    columns.x = [=](int k) { return (kDemodWindowStart + k) / sampleRate; };
    return columns;
}

bool CliMeasurement::WriteCsv(const std::string& path, std::string& error) const {
    const auto write = [this](std::FILE* out) {
        return WriteTraceCsv(out, Columns(), doc_.m_pTrace.get(), doc_.m_nTracePoints);
    };
    if (path != "-") return WriteWholeFile(OutputPath(path), write, error);
    errno = 0;
    if (standardOutput_ != nullptr && write(standardOutput_)) return true;
    const int reason = standardOutput_ == nullptr ? EBADF : errno != 0 ? errno : EIO;
    error = std::string("Cannot write standard output: ") + std::strerror(reason);
    return false;
}
