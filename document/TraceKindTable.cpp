/*
 * Answers lookups by kind or by CSV value header from one constant table. Results point into
 * static storage, so callers may keep them.
 */
#include "TraceKindTable.h"

#include "TraceKind.h"

namespace {

// Each value header occurs once, so a header identifies one row. A non-null maxHoldHeader is what
// marks a kind as logged.
constexpr TraceKindRow kRows[] = {
    {TRACE_SPECTRUM, false, "Trace Min: %.2f dBm, Max %.2f dBm", "frequency_hz", "level_dbm", "dBm",
     nullptr, "Level", "dBm", "max_hold_dbm", "min_hold_dbm"},
    {TRACE_SPECTRUM, true, "Trace Min: %.2f dBm, Max %.2f dBm", "frequency_hz", "level_db", "dB",
     nullptr, "Level", "dB", "max_hold_db", "min_hold_db"},
    {TRACE_RAW_IQ, false, "Trace Min count: %.0f, Max count %.0f", "time_s", "i,q", "counts", "raw",
     "Sample", "counts", nullptr, nullptr},
    {TRACE_FM, false, "Trace Min: %.2f Hz, Max %.2f Hz", "time_s", "deviation_hz", "Hz", "fm",
     "Deviation", "Hz", nullptr, nullptr},
    {TRACE_AM, false, "Trace Min PCT: %.1f, Max PCT %.1f", "time_s", "amplitude_pct", "pct", "am",
     "Amplitude", "%", nullptr, nullptr},
};

// Kept out of kRows, so the header "value" finds no row.
constexpr TraceKindRow kUnknown{
    -1,      false,  "Trace Min: %.2f, Max %.2f", "frequency_hz", "value", "", nullptr, "Value", "",
    nullptr, nullptr};

}  // namespace

const TraceKindRow& TraceKindOf(int32_t kind, bool trackingGenerator) {
    for (const TraceKindRow& row : kRows) {
        // The flag counts for a spectrum alone: TRACE_FM with true still finds its row, which
        // holds false.
        if (row.kind == kind &&
            row.trackingGenerator == (trackingGenerator && kind == TRACE_SPECTRUM)) {
            return row;
        }
    }
    return kUnknown;
}

const TraceKindRow* TraceKindByHeader(std::string_view valueHeader) {
    for (const TraceKindRow& row : kRows) {
        if (valueHeader == row.valueHeader) return &row;
    }
    return nullptr;
}

const TraceKindRow* LoggedKindByHeader(std::string_view valueHeader) {
    const TraceKindRow* row = TraceKindByHeader(valueHeader);
    return row != nullptr && row->maxHoldHeader != nullptr ? row : nullptr;
}

const std::string& LoggedValueHeaders() {
    // Built on the first call, in table order; a row that gains hold columns joins the text by
    // itself.
    static const std::string headers = [] {
        std::string text;
        for (const TraceKindRow& row : kRows) {
            if (row.maxHoldHeader == nullptr) continue;
            text += (text.empty() ? "" : " or ") + std::string(row.valueHeader);
        }
        return text;
    }();
    return headers;
}
