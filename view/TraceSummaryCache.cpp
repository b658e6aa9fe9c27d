#include "TraceSummaryCache.h"

#include "SweepDemoDoc.h"

const TraceSummary& TraceSummaryCache::Of(const CSweepDemoDoc& doc) {
    const Key key{&doc, doc.TraceChanges(), doc.m_pTrace.get(), doc.m_nTracePoints};
    if (m_key != key) {
        m_key.reset();  // a summary cut short by an exception must not be taken as whole
        SummarizeTrace(key.values, key.count, m_summary);
        m_key = key;
    }
    return m_summary;
}
