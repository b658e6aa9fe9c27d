/*
 * Joins what the document records of its trace with the kind table's names for it. The source is
 * chosen first, because its trackingGenerator flag selects the table row.
 */
#include "TraceDescription.h"

#include "InstrumentLibrary.h"
#include "TraceKindTable.h"

TraceColumns DescribeTrace(const CSweepDemoDoc& doc) {
    // Without a trace nothing was measured: no command, no settings, the result line as it is.
    const TraceSource source =
        doc.m_bTraceValid ? doc.m_traceSource : TraceSource{{}, {}, {}, doc.m_strResult, false};
    const TraceKindRow& kind = TraceKindOf(doc.m_nTraceKind, source.trackingGenerator);
    // Filled by position, so the order here must stay that of TraceColumns' members. An empty
    // library is replaced by the description of the current one.
    return TraceColumns{source.command,
                        source.library.empty() ? DescribeInstrumentLibrary() : source.library,
                        source.settings,
                        source.result,
                        doc.m_traceAxis.InSeconds() ? "time_s" : "frequency_hz",
                        kind.valueHeader,
                        doc.m_traceAxis,
                        doc.m_nTraceKind == TRACE_RAW_IQ,
                        kind.unit};
}
