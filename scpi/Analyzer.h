// The one analyzer behind every client: the program's document with its command handlers and
// dialogs (answered from the shared settings), and the settings themselves. The settings may be
// read and changed from any thread; the measurements run on the instrument thread alone, one at
// a time.
#ifndef SWEEPDEMO_SCPI_ANALYZER_H
#define SWEEPDEMO_SCPI_ANALYZER_H

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "AnalyzerSettings.h"
#include "CommandRouter.h"
#include "ScpiError.h"
#include "ServerUserInterface.h"
#include "SweepDemoDoc.h"

namespace scpi {

class Analyzer {
public:
    Analyzer();
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    // Thread-safe. A copy of the settings as they stand.
    AnalyzerSettings Settings() const;
    // Changes the settings as `change` does to a copy of them; the copy is kept when it gives no
    // error, else the settings stay as they were.
    std::optional<Error> Change(
        const std::function<std::optional<Error>(AnalyzerSettings&)>& change);
    // The settings *RST restores: the dialogs' presets. Known once Open has run.
    AnalyzerSettings Presets() const { return PresetSettings(m_configurePresets); }
    // Thread-safe. ABORt: counted, so that a measurement waiting for a client sees it.
    void Abort() { ++m_aborts; }
    uint64_t Aborts() const { return m_aborts.load(); }
    // Puts the settings back to the presets, the analyzer's front end included.
    void Preset();

    // Instrument thread only. Initialize, then Configure on its presets; the reason when the
    // analyzer cannot be used.
    std::optional<std::string> Open();
    // Close, once it was opened.
    void Close();
    // Configure with the settings' front end.
    std::optional<Error> Configure();
    // Makes the document's trace a sweep of the current settings: the last one if nothing has
    // changed since (unless `fresh`), else a new one.
    std::optional<Error> Sweep(bool fresh);
    // Makes the document's I/Q packet one of the current settings, as Sweep does.
    std::optional<Error> CaptureIQ();
    // The tracking generator's sweep: the thru now, then the device once `deviceInserted`
    // returns (it throws to abandon the measurement).
    std::optional<Error> TrackingSweep(std::function<void()> deviceInserted);
    // Sets the tracking generator's attenuation through its level dialog; kept in the settings
    // once the generator has taken it.
    std::optional<Error> SetTrackingAttenuation(double attenuationDb);
    const CSweepDemoDoc& Document() const { return m_doc; }
    // The trace is a sweep (not an I/Q or tracking-generator trace) of the current settings.
    bool SweepIsCurrent() const;
    // The trace is the last tracking-generator measurement, the device against the thru in dB.
    bool TrackingIsCurrent() const;

private:
    // Runs one command of the menu on a copy of the settings; the error it ends with.
    std::optional<Error> Run(unsigned command, const AnalyzerSettings& settings);
    // The error of a measurement that left no trace, or nothing.
    std::optional<Error> Failed(unsigned command) const;

    mutable std::mutex m_mutex;
    AnalyzerSettings m_settings;
    ControlAnswers m_configurePresets;
    std::atomic<uint64_t> m_aborts = 0;

    ServerUserInterface m_ui;
    UserInterface* m_previous = nullptr;
    CSweepDemoDoc m_doc;
    CommandRouter m_router;
    uint64_t m_sweptGeneration = 0;
    uint64_t m_traceChangesAfterSweep = 0;
    bool m_haveSweep = false;
    uint64_t m_capturedGeneration = 0;
    bool m_haveCapture = false;
    uint64_t m_trackingTraceChanges = 0;
    bool m_haveTracking = false;
};

}  // namespace scpi

#endif
