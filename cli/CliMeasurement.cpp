#include "CliMeasurement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "NumberText.h"
#include "TracePicture.h"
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

std::string CliMeasurement::Settings() const {
    std::string settings;
    for (const DialogOption* option : DialogOptionsFor(options_.measurement)) {
        const AnsweredDialog* dialog = ui_.Accepted(option->templateId);
        if (dialog == nullptr) continue;
        const std::vector<std::string> spellings = ListSpellings(*option);
        std::string value;
        if (spellings.empty()) {
            value = dialog->GetWindowText(option->controlId);
        } else {
            const int index = dialog->GetCurSel(option->controlId);
            if (index < 0 || static_cast<size_t>(index) >= spellings.size()) continue;
            value = spellings[static_cast<size_t>(index)];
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

const char* CliMeasurement::ValueHeader() const {
    if (options_.measurement == Measurement::TrackingGenerator) return "level_db";
    switch (doc_.m_nTraceKind) {
        case TRACE_RAW_IQ:
            return "count";
        case TRACE_FM:
            return "deviation_hz";
        case TRACE_AM:
            return "amplitude_pct";
        default:
            return "level_dbm";
    }
}

TraceColumns CliMeasurement::Columns() const {
    return TraceColumns{options_.command, Settings(),
                        doc_.m_strResult, doc_.m_traceAxis.InSeconds() ? "time_s" : "frequency_hz",
                        ValueHeader(),    doc_.m_traceAxis};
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
