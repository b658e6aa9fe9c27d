/*
 * Gathers what a trace's file says about it from the parsed options, the accepted dialogs and the
 * document. DescribeTrace fills one TraceColumns, taking the settings text from DescribeSettings
 * and the column headers from the measurement and the document's trace kind and axis.
 */
#include "TraceDescription.h"

#include <vector>

#include "InstrumentLibrary.h"

namespace {

const char* ValueHeader(const CliOptions& options, const CSweepDemoDoc& doc) {
    // Tested before the trace kind, so a tracking generator run gets level_db whatever kind the
    // document holds.
    if (options.measurement == Measurement::TrackingGenerator) return "level_db";
    switch (doc.m_nTraceKind) {
        case TRACE_RAW_IQ:
            // Two column names in one header, for the trace whose halves DescribeTrace marks as
            // side by side.
            return "i,q";
        case TRACE_FM:
            return "deviation_hz";
        case TRACE_AM:
            return "amplitude_pct";
        default:
            return "level_dbm";
    }
}

const char* ModeName(IQMode mode) {
    switch (mode) {
        case IQMode::FM:
            return "fm";
        case IQMode::AM:
            return "am";
        case IQMode::Raw:
            break;
    }
    return "raw";
}

}  // namespace

std::string DescribeSettings(const CliOptions& options, const AnsweringUserInterface& ui) {
    std::string settings;
    for (const DialogOption* option : DialogOptionsFor(options.measurement)) {
        const AnsweredDialog* dialog = ui.Accepted(option->templateId);
        if (dialog == nullptr) continue;
        const std::vector<std::string> spellings = ListSpellings(*option);
        std::string value;
        // An option without list spellings is free text; otherwise the dialog gives an index into
        // the spellings.
        if (spellings.empty()) {
            value = dialog->GetWindowText(option->controlId);
        } else {
            const int index = dialog->GetCurSel(option->controlId);
            // No selection, or one past the spellings, leaves the option out instead of reading
            // outside the vector.
            if (index < 0 || static_cast<size_t>(index) >= spellings.size()) continue;
            value = spellings[static_cast<size_t>(index)];
        }
        if (!settings.empty()) settings += ' ';
        // The name's first two characters are skipped: "--span-khz" answered with 100 becomes
        // "span-khz=100".
        settings.append(option->name + 2).append(1, '=').append(value);
    }
    if (options.measurement == Measurement::IQ) {
        settings += std::string(" mode=") + ModeName(options.iqMode);
    }
    if (options.average > 1) settings += " average=" + std::to_string(options.average);
    return settings;
}

TraceColumns DescribeTrace(const CliOptions& options, const AnsweringUserInterface& ui,
                           const CSweepDemoDoc& doc) {
    return TraceColumns{options.command,
                        DescribeInstrumentLibrary(),
                        DescribeSettings(options, ui),
                        doc.m_strResult,
                        doc.m_traceAxis.InSeconds() ? "time_s" : "frequency_hz",
                        ValueHeader(options, doc),
                        doc.m_traceAxis,
                        doc.m_nTraceKind == TRACE_RAW_IQ};
}
