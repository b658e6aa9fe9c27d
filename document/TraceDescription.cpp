#include "TraceDescription.h"

#include "InstrumentLibrary.h"
#include "TraceKindTable.h"

TraceColumns DescribeTrace(const CSweepDemoDoc& doc) {
    const TraceSource& source = doc.m_traceSource;
    const TraceKindRow& kind = TraceKindOf(doc.m_nTraceKind, source.trackingGenerator);
    return TraceColumns{source.command,
                        source.library.empty() ? DescribeInstrumentLibrary() : source.library,
                        source.settings,
                        source.command.empty() ? doc.m_strResult : source.result,
                        doc.m_traceAxis.InSeconds() ? "time_s" : "frequency_hz",
                        kind.valueHeader,
                        doc.m_traceAxis,
                        doc.m_nTraceKind == TRACE_RAW_IQ,
                        kind.unit};
}
