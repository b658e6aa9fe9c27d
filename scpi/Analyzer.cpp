#include "Analyzer.h"

#include "resource.h"

namespace scpi {
namespace {

// The document keeps a library's code only in its result line: "XEMBA_Configure returned -3".
bool ReportsRefusal(const std::string& result) {
    return result.find(" returned -") != std::string::npos;
}

}  // namespace

Analyzer::Analyzer() {
    previous_ = UserInterface::Install(&ui_);
    router_.SetTargets({&doc_});
}

Analyzer::~Analyzer() {
    UserInterface::Install(previous_);
}

AnalyzerSettings Analyzer::Settings() const {
    const std::lock_guard lock(mutex_);
    return settings_;
}

std::optional<Error> Analyzer::Change(
    const std::function<std::optional<Error>(AnalyzerSettings&)>& change) {
    const std::lock_guard lock(mutex_);
    AnalyzerSettings candidate = settings_;
    if (auto error = change(candidate)) return error;
    settings_ = candidate;
    return std::nullopt;
}

void Analyzer::Preset() {
    const std::lock_guard lock(mutex_);
    AnalyzerSettings presets = PresetSettings(configurePresets_);
    presets.sweepGeneration = settings_.sweepGeneration + 1;
    presets.iqGeneration = settings_.iqGeneration + 1;
    settings_ = presets;
}

std::optional<std::string> Analyzer::Open() {
    ui_.StartCommand();
    ui_.Answer(std::nullopt);
    router_.Execute(ID_COMMAND_INITIALIZE);
    if (ReportsRefusal(doc_.m_strResult)) return doc_.m_strResult;
    router_.Execute(ID_COMMAND_CONFIGURE);
    if (const ControlAnswers* presets = ui_.Accepted(IDD_CONFIG)) configurePresets_ = *presets;
    if (ui_.Failure()) return *ui_.Failure();
    if (!doc_.m_bConfigured || ReportsRefusal(doc_.m_strResult)) return doc_.m_strResult;
    const std::lock_guard lock(mutex_);
    settings_ = PresetSettings(configurePresets_);
    return std::nullopt;
}

void Analyzer::Close() {
    if (router_.Query(ID_COMMAND_CLOSE).m_bEnabled) router_.Execute(ID_COMMAND_CLOSE);
}

std::optional<Error> Analyzer::Run(unsigned command, const AnalyzerSettings& settings) {
    if (!router_.Query(command).m_bEnabled) {
        if (command == ID_COMMAND_TGSWEEP) {
            return Error{kHardwareMissing, "no tracking generator answered"};
        }
        return Error{kExecutionError, "the analyzer is not configured"};
    }
    ui_.StartCommand();
    ui_.Answer(settings);
    router_.Execute(command);
    return Failed(command);
}

std::optional<Error> Analyzer::Failed(unsigned command) const {
    if (ui_.Refusal()) return Error{kDataOutOfRange, *ui_.Refusal()};
    if (command == ID_COMMAND_CONFIGURE) {
        if (ui_.Failure()) return Error{kExecutionError, *ui_.Failure()};
        if (ReportsRefusal(doc_.m_strResult)) return Error{kHardwareError, doc_.m_strResult};
        return std::nullopt;
    }
    // A measurement ended by what it threw (a client that left, an ABORt) says so, whatever trace
    // the analyzer had before it.
    if (ui_.Failure()) return Error{kExecutionError, *ui_.Failure()};
    // A measurement the library refused left no trace; its result line names the call.
    if (!doc_.m_bTraceValid) return Error{kHardwareError, doc_.m_strResult};
    return std::nullopt;
}

std::optional<Error> Analyzer::Configure() {
    return Run(ID_COMMAND_CONFIGURE, Settings());
}

bool Analyzer::SweepIsCurrent() const {
    return haveSweep_ && doc_.m_bTraceValid && sweptGeneration_ == Settings().sweepGeneration &&
           doc_.TraceChanges() == traceChangesAfterSweep_;
}

bool Analyzer::TrackingIsCurrent() const {
    return haveTracking_ && doc_.m_bTraceValid && doc_.TraceChanges() == trackingTraceChanges_;
}

std::optional<Error> Analyzer::Sweep(bool fresh) {
    if (!fresh && SweepIsCurrent()) return std::nullopt;
    const AnalyzerSettings settings = Settings();
    haveSweep_ = false;
    if (auto error =
            Run(settings.fastSweep ? ID_COMMAND_FASTSWEEP : ID_COMMAND_SLOWSWEEP, settings)) {
        return error;
    }
    haveSweep_ = true;
    sweptGeneration_ = settings.sweepGeneration;
    traceChangesAfterSweep_ = doc_.TraceChanges();
    return std::nullopt;
}

std::optional<Error> Analyzer::CaptureIQ() {
    const AnalyzerSettings settings = Settings();
    if (haveCapture_ && capturedGeneration_ == settings.iqGeneration &&
        !doc_.m_iqPacket.i.empty()) {
        return std::nullopt;
    }
    haveCapture_ = false;
    if (auto error = Run(ID_COMMAND_SHOWRAWIQ, settings)) return error;
    haveCapture_ = true;
    capturedGeneration_ = settings.iqGeneration;
    return std::nullopt;
}

std::optional<Error> Analyzer::TrackingSweep(std::function<void()> deviceInserted) {
    ui_.OnUserAction(std::move(deviceInserted));
    haveTracking_ = false;
    auto error = Run(ID_COMMAND_TGSWEEP, Settings());
    ui_.OnUserAction(nullptr);
    if (error) return error;
    haveTracking_ = true;
    trackingTraceChanges_ = doc_.TraceChanges();
    return std::nullopt;
}

}  // namespace scpi
