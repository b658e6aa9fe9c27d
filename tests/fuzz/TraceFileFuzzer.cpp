// Any bytes handed to Open: the file is refused and the document keeps the trace it held, or it
// opens as a trace whose every point has a finite place and is drawn inside the box, which saves
// and opens again as the same trace.
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "Archive.h"
#include "BoxCheckingDC.h"
#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"

namespace {

// The bytes loaded into the document; false when they were refused.
bool Load(CSweepDemoDoc& doc, const std::string& bytes) {
    std::istringstream in(bytes);
    CArchive ar(in);
    try {
        doc.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

std::string Store(CSweepDemoDoc& doc) {
    std::ostringstream out;
    CArchive ar(out);
    doc.Serialize(ar);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSweepDemoDoc doc;
    CSweepDemoView view;
    doc.AddView(&view);
    double* held = doc.BeginTrace(2);
    held[0] = 1.0;
    held[1] = -1.0;
    doc.CompleteTrace(2);

    if (!Load(doc, std::string(reinterpret_cast<const char*>(data), size))) {
        FUZZ_CHECK(doc.m_bTraceValid && doc.m_pTrace.get() == held && doc.m_nTracePoints == 2);
        FUZZ_CHECK(doc.m_pTrace[0] == 1.0 && doc.m_pTrace[1] == -1.0);
        doc.RemoveView(&view);
        return 0;
    }
    FUZZ_CHECK(!doc.m_bInitialized && !doc.m_bConfigured);
    if (doc.m_bTraceValid) {
        FUZZ_CHECK(doc.m_pTrace != nullptr && doc.m_nTracePoints > 0);
        FUZZ_CHECK(doc.m_nTracePoints <= doc.TraceCapacity());
        // A level may be NaN or infinite, as the library left it; a point's place never is.
        for (int32_t k = 0; k < doc.m_nTracePoints; ++k) {
            FUZZ_CHECK(std::isfinite(doc.m_traceAxis.At(k)));
        }
    }
    BoxCheckingDC dc;
    view.OnDraw(&dc);

    CSweepDemoDoc again;
    FUZZ_CHECK(Load(again, Store(doc)));
    FUZZ_CHECK(again.m_bTraceValid == doc.m_bTraceValid);
    if (doc.m_bTraceValid) {
        FUZZ_CHECK(again.m_nTracePoints == doc.m_nTracePoints);
        FUZZ_CHECK(again.m_nTraceKind == doc.m_nTraceKind);
        FUZZ_CHECK(std::memcmp(again.m_pTrace.get(), doc.m_pTrace.get(),
                               sizeof(double) * static_cast<size_t>(doc.m_nTracePoints)) == 0);
    }
    doc.RemoveView(&view);
    return 0;
}
