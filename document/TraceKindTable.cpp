#include "TraceKindTable.h"

#include "TraceKind.h"

namespace {

constexpr TraceKindRow kRows[] = {
    {TRACE_SPECTRUM, false, "Trace Min: %.2f dBm, Max %.2f dBm", "level_dbm", "dBm", nullptr},
    {TRACE_SPECTRUM, true, "Trace Min: %.2f dBm, Max %.2f dBm", "level_db", "dB", nullptr},
    {TRACE_RAW_IQ, false, "Trace Min count: %.0f, Max count %.0f", "i,q", "counts", "raw"},
    {TRACE_FM, false, "Trace Min: %.2f Hz, Max %.2f Hz", "deviation_hz", "Hz", "fm"},
    {TRACE_AM, false, "Trace Min PCT: %.1f, Max PCT %.1f", "amplitude_pct", "pct", "am"},
};

constexpr TraceKindRow kUnknown{-1, false, "Trace Min: %.2f, Max %.2f", "value", "", nullptr};

}  // namespace

const TraceKindRow& TraceKindOf(int32_t kind, bool trackingGenerator) {
    for (const TraceKindRow& row : kRows) {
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
