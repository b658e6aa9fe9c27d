/*
 * Runs the document's menu commands for its callers: an operation copies the settings, hands them
 * to m_ui as dialog answers, executes the command through m_router and reads the outcome back from
 * m_ui and m_doc. The mutex guards the settings and is not held while a command runs, so they may
 * change during a measurement; the generation numbers copied with them show whether a result still
 * matches. Open comes first, because it captures the Configure presets that the settings start
 * from.
 */
#include "Analyzer.h"

#include "resource.h"

namespace scpi {

Analyzer::Analyzer() {
    m_previous = UserInterface::Install(&m_ui);
    m_router.SetTargets({&m_doc});
}

// Runs before the members are destroyed, so m_ui is replaced while it still exists.
Analyzer::~Analyzer() {
    UserInterface::Install(m_previous);
}

AnalyzerSettings Analyzer::Settings() const {
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

std::optional<Error> Analyzer::Change(
    const std::function<std::optional<Error>(AnalyzerSettings&)>& change) {
    // Held while `change` runs, and the mutex is not recursive: `change` must not call Settings,
    // Change or Preset, or it would deadlock.
    const std::lock_guard lock(m_mutex);
    AnalyzerSettings candidate = m_settings;
    if (auto error = change(candidate)) return error;
    m_settings = candidate;
    return std::nullopt;
}

void Analyzer::Preset() {
    const std::lock_guard lock(m_mutex);
    AnalyzerSettings presets = PresetSettings(m_configurePresets);
    // The generations count on instead of restarting at 0. With a sweep taken at generation 7, a
    // preset moves to 8 and the sweep is stale; a restart could reach 7 again and make it look
    // current.
    presets.sweepGeneration = m_settings.sweepGeneration + 1;
    presets.iqGeneration = m_settings.iqGeneration + 1;
    m_settings = presets;
}

std::optional<std::string> Analyzer::Open() {
    m_ui.StartCommand();
    m_ui.Answer(std::nullopt);
    m_router.Execute(ID_COMMAND_INITIALIZE);
    if (m_doc.ResultIsRefusal()) return m_doc.m_strResult;
    m_router.Execute(ID_COMMAND_CONFIGURE);
    if (const ControlAnswers* presets = m_ui.Accepted(IDD_CONFIG)) m_configurePresets = *presets;
    if (m_ui.Failure()) return *m_ui.Failure();
    if (!m_doc.m_bConfigured || m_doc.ResultIsRefusal()) return m_doc.m_strResult;
    const std::lock_guard lock(m_mutex);
    m_settings = PresetSettings(m_configurePresets);
    return std::nullopt;
}

void Analyzer::Close() {
    if (m_router.Query(ID_COMMAND_CLOSE).m_bEnabled) m_router.Execute(ID_COMMAND_CLOSE);
}

std::optional<Error> Analyzer::Run(unsigned command, const AnalyzerSettings& settings) {
    if (!m_router.Query(command).m_bEnabled) {
        if (command == ID_COMMAND_TGSWEEP || command == ID_COMMAND_TGLEVEL) {
            return Error{kHardwareMissing, "no tracking generator answered"};
        }
        return Error{kExecutionError, "the analyzer is not configured"};
    }
    m_ui.StartCommand();
    m_ui.Answer(settings);
    m_router.Execute(command);
    return Failed(command);
}

std::optional<Error> Analyzer::Failed(unsigned command) const {
    if (m_ui.Refusal()) return Error{kDataOutOfRange, *m_ui.Refusal()};
    // Neither command is judged by the trace, so m_bTraceValid is not consulted; the result line
    // decides.
    if (command == ID_COMMAND_CONFIGURE || command == ID_COMMAND_TGLEVEL) {
        if (m_ui.Failure()) return Error{kExecutionError, *m_ui.Failure()};
        if (m_doc.ResultIsRefusal()) return Error{kHardwareError, m_doc.m_strResult};
        return std::nullopt;
    }
    // A measurement ended by what it threw (a client that left, an ABORt) says so, whatever trace
    // the analyzer had before it.
    if (m_ui.Failure()) return Error{kExecutionError, *m_ui.Failure()};
    // A measurement the library refused left no trace; its result line names the call.
    if (!m_doc.m_bTraceValid) return Error{kHardwareError, m_doc.m_strResult};
    return std::nullopt;
}

std::optional<Error> Analyzer::Configure() {
    return Run(ID_COMMAND_CONFIGURE, Settings());
}

std::optional<Error> Analyzer::SetTrackingAttenuation(double attenuationDb) {
    AnalyzerSettings candidate = Settings();
    candidate.tgAttenuationDb = attenuationDb;
    if (auto error = Run(ID_COMMAND_TGLEVEL, candidate)) return error;
    // Writes one field into the settings as they stand now, not the copy made before the run, so
    // changes from other threads in the meantime survive. The value kept is the document's, not
    // the one asked for.
    return Change([&](AnalyzerSettings& s) -> std::optional<Error> {
        s.tgAttenuationDb = m_doc.m_nTGAttenuationDb;
        return std::nullopt;
    });
}

// The generation catches changed settings, the trace count a trace replaced by another command
// while the settings stayed the same.
bool Analyzer::SweepIsCurrent() const {
    return m_haveSweep && m_doc.m_bTraceValid && m_sweptGeneration == Settings().sweepGeneration &&
           m_doc.TraceChanges() == m_traceChangesAfterSweep;
}

// Compares no generation: changing the settings doesn't make a tracking measurement stale, only a
// new trace does.
bool Analyzer::TrackingIsCurrent() const {
    return m_haveTracking && m_doc.m_bTraceValid && m_doc.TraceChanges() == m_trackingTraceChanges;
}

std::optional<Error> Analyzer::Sweep(bool fresh) {
    if (!fresh && SweepIsCurrent()) return std::nullopt;
    const AnalyzerSettings settings = Settings();
    // Cleared first, so a run that fails can't leave the earlier sweep marked as current.
    m_haveSweep = false;
    if (auto error =
            Run(settings.fastSweep ? ID_COMMAND_FASTSWEEP : ID_COMMAND_SLOWSWEEP, settings)) {
        return error;
    }
    m_haveSweep = true;
    // Taken from the copy the sweep ran with. If the settings moved on meanwhile, the numbers
    // differ and the next call sweeps again.
    m_sweptGeneration = settings.sweepGeneration;
    m_traceChangesAfterSweep = m_doc.TraceChanges();
    return std::nullopt;
}

std::optional<Error> Analyzer::CaptureIQ() {
    const AnalyzerSettings settings = Settings();
    if (m_haveCapture && m_capturedGeneration == settings.iqGeneration &&
        !m_doc.m_iqPacket.i.empty()) {
        return std::nullopt;
    }
    m_haveCapture = false;
    if (auto error = Run(ID_COMMAND_SHOWRAWIQ, settings)) return error;
    m_haveCapture = true;
    m_capturedGeneration = settings.iqGeneration;
    return std::nullopt;
}

std::optional<Error> Analyzer::TrackingSweep(std::function<void()> deviceInserted) {
    m_ui.OnUserAction(std::move(deviceInserted));
    m_haveTracking = false;
    auto error = Run(ID_COMMAND_TGSWEEP, Settings());
    // Dropped before the error is looked at, so a failed run doesn't leave the callback and its
    // captures behind.
    m_ui.OnUserAction(nullptr);
    if (error) return error;
    m_haveTracking = true;
    m_trackingTraceChanges = m_doc.TraceChanges();
    return std::nullopt;
}

}  // namespace scpi
