// One run of sweepdemo-cli: Initialize, Configure, the command (once, or as a logged series of
// sweeps) and Close, through the program's own document (its dialogs answered from the options);
// then the trace or the series written where asked.
#ifndef SWEEPDEMO_CLI_CLIMEASUREMENT_H
#define SWEEPDEMO_CLI_CLIMEASUREMENT_H

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "AnsweringUserInterface.h"
#include "CliOptions.h"
#include "CommandRouter.h"
#include "Pictures.h"
#include "SeriesLogs.h"
#include "SigMFRecording.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "TraceChart.h"
#include "WaterfallRows.h"

class CliMeasurement {
public:
    // The CSV for standard output ("-") goes to `standardOutput`.
    CliMeasurement(const CliOptions& options, std::FILE* standardOutput);
    ~CliMeasurement();
    CliMeasurement(const CliMeasurement&) = delete;
    CliMeasurement& operator=(const CliMeasurement&) = delete;

    // Takes the measurement; the exit status: 0 with a trace, 2 for a refused value or an output
    // that cannot be written, 128 + the signal that ended the run, 1 else. A logged series
    // stores each sweep as it completes, and keeps those completed before a failure or a signal.
    int Run();
    // Writes every output asked for, of what Run completed; the exit status.
    int Write();
    // Releases the analyzer, once it was initialized; the exit status, 1 when the library was lost
    // in it.
    int Close();

private:
    // Runs the command as the menu does; 0, or the exit status its failure ends the run with.
    int Execute(unsigned command);
    // One measurement command into the document's trace; the exit status.
    int Measure();
    // Every output path, checked before anything is measured; 0 or the exit status.
    int CheckOutputs();
    int RunSeries();
    // The power average of `sweeps` sweeps (or the one sweep) into `levels`; the exit status.
    int TakeTrace(int sweeps, std::vector<double>& levels);
    // iq --sigmf: the packets asked for, each added to the recording.
    int Record();
    // --average without logging: the mean of the sweeps becomes the document's trace.
    int RunAveraged();
    void KeepAsTrace(const std::vector<double>& levels);
    std::string SweepsAsked() const;
    // The document's description of its trace, with the averaging only the runner does.
    TraceColumns Columns() const;
    bool WriteCsv(const std::string& path, std::string& error);
    bool WriteOutputs(std::string& error);
    // A series' --chart and --waterfall, of the sweeps it completed.
    bool WriteSeriesPictures(std::string& error);
    // A single measurement's --chart.
    bool WriteChart(std::string& error);
    std::string OutputPath(const std::string& path) const;

    const CliOptions& m_options;
    std::FILE* m_standardOutput;
    AnsweringUserInterface m_ui;
    UserInterface* m_previous = nullptr;
    CSweepDemoDoc m_doc;
    CSweepDemoView m_view;
    CommandRouter m_router;
    int m_status = 0;
    const PictureWriters* m_pictures = nullptr;  // loaded when a picture is asked for
    std::chrono::system_clock::time_point m_measured;
    std::optional<SeriesLogs> m_logs;
    std::optional<WaterfallRows> m_waterfall;  // a series' --waterfall, reduced as it comes
    LastSweepHold m_lastSweep;                 // a series' --chart
    int32_t m_seriesPoints = 0;
    std::optional<SigMFRecording> m_recording;
};

#endif
