// One measurement of sweepdemo-cli: Initialize, Configure and the command through the program's
// own document (its dialogs answered from the options), then the trace written where asked.
#ifndef SWEEPDEMO_CLI_CLIMEASUREMENT_H
#define SWEEPDEMO_CLI_CLIMEASUREMENT_H

#include <cstdio>
#include <string>

#include "AnsweringUserInterface.h"
#include "CliOptions.h"
#include "CommandRouter.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "TraceCsv.h"

class CliMeasurement {
public:
    // The CSV for standard output ("-") goes to `standardOutput`.
    CliMeasurement(const CliOptions& options, std::FILE* standardOutput);
    ~CliMeasurement();
    CliMeasurement(const CliMeasurement&) = delete;
    CliMeasurement& operator=(const CliMeasurement&) = delete;

    // Takes the measurement; the exit status: 0 with a trace, 2 for a refused value, 1 else.
    int Run();
    // Writes every output asked for; the exit status.
    int Write();

private:
    std::string Settings() const;
    const char* ValueHeader() const;
    TraceColumns Columns() const;
    bool WriteCsv(const std::string& path, std::string& error) const;
    std::string OutputPath(const std::string& path) const;

    const CliOptions& options_;
    std::FILE* standardOutput_;
    AnsweringUserInterface ui_;
    UserInterface* previous_ = nullptr;
    CSweepDemoDoc doc_;
    CSweepDemoView view_;
    CommandRouter router_;
};

#endif
