// The column summary of the document's trace, kept from one paint to the next. Expose, resize,
// print preview pages and printing all draw the same 640 x 480 picture in device units, so the
// summary depends on the trace alone: it is worked out again only after the trace protocol ran
// (or the buffer or count changed), and a repaint reads none of the points it summarizes.
#ifndef SWEEPDEMO_VIEW_TRACESUMMARYCACHE_H
#define SWEEPDEMO_VIEW_TRACESUMMARYCACHE_H

#include <cstdint>
#include <optional>

#include "TraceSummary.h"

class CSweepDemoDoc;

class TraceSummaryCache {
public:
    // The summary of the document's trace, whose buffer holds a positive count of points.
    const TraceSummary& Of(const CSweepDemoDoc& doc);

private:
    struct Key {
        const CSweepDemoDoc* doc;
        uint64_t traceChanges;
        const double* values;
        int32_t count;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> m_key;
    TraceSummary m_summary;
};

#endif
