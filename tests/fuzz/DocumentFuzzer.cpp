// The document driven through the menu's routing by a library and a user that both answer from
// the fuzzer's bytes, every command in any order. After each command: the enabled set matches
// the state table, a valid trace has a buffer with at least its count of points, a cancelled
// dialog or a disabled command changed nothing, a reported failure left no trace, a measurement
// the library refused shows no trace, and the view draws inside its box.
#include <string>

#include "BoxCheckingDC.h"
#include "CommandAvailability.h"
#include "CommandRouter.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "FuzzUserInterface.h"
#include "FuzzXemba.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "resource.h"

namespace {

constexpr int kMaxCommands = 64;

struct Snapshot {
    bool initialized, configured, tgPresent, traceValid;
    int32_t points, kind, decimation;
    const double* trace;
    std::string status, result;

    explicit Snapshot(const CSweepDemoDoc& d)
        : initialized(d.m_bInitialized),
          configured(d.m_bConfigured),
          tgPresent(d.m_bTGPresent),
          traceValid(d.m_bTraceValid),
          points(d.m_nTracePoints),
          kind(d.m_nTraceKind),
          decimation(d.m_nDecimation),
          trace(d.m_pTrace.get()),
          status(d.m_strStatus),
          result(d.m_strResult) {}

    // Equal but for the trace kind, which the I/Q commands set before their dialog.
    bool SameBesidesKind(const Snapshot& o) const {
        return initialized == o.initialized && configured == o.configured &&
               tgPresent == o.tgPresent && traceValid == o.traceValid && points == o.points &&
               decimation == o.decimation && trace == o.trace && status == o.status &&
               result == o.result;
    }
};

bool IsMeasurement(unsigned id) {
    return id != ID_COMMAND_INITIALIZE && id != ID_COMMAND_CONFIGURE && id != ID_COMMAND_CLOSE;
}

void CheckDocument(const CSweepDemoDoc& doc, const CommandRouter& router) {
    for (const unsigned id : kMenuCommands)
        FUZZ_CHECK(router.Query(id).m_bEnabled == StateTableEnables(doc, id));
    FUZZ_CHECK(doc.TraceCapacity() >= 0 && doc.m_nTracePoints >= 0);
    if (!doc.m_bTraceValid) return;
    FUZZ_CHECK(doc.m_pTrace != nullptr);
    FUZZ_CHECK(doc.m_nTracePoints >= 0 && doc.m_nTracePoints <= doc.TraceCapacity());
    // Every point counted must be readable: AddressSanitizer sees a short buffer here.
    volatile double sink = 0.0;
    for (int32_t k = 0; k < doc.m_nTracePoints; ++k) sink = sink + doc.m_pTrace[k];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    fuzz_xemba::Use(&input);
    FuzzUserInterface ui(input);
    CSweepDemoDoc doc;
    CSweepDemoView view;
    doc.AddView(&view);
    CommandRouter router;
    router.SetTargets({&doc});

    for (int n = 0; n < kMaxCommands && !input.Empty(); ++n) {
        const unsigned id = kMenuCommands[input.Below(kMenuCommands.size())];
        const bool enabled = StateTableEnables(doc, id);
        const Snapshot before(doc);
        const int cancelledBefore = ui.dialogsCancelled;
        const int failuresBefore = ui.failures;

        const bool ran = router.Execute(id);
        FUZZ_CHECK(ran == enabled);
        if (!enabled)
            FUZZ_CHECK(Snapshot(doc).SameBesidesKind(before) && doc.m_nTraceKind == before.kind);
        if (ui.dialogsCancelled > cancelledBefore)
            FUZZ_CHECK(Snapshot(doc).SameBesidesKind(before));
        if (ui.failures > failuresBefore) {
            // A count no buffer can hold: no trace, and the count's answer on screen.
            FUZZ_CHECK(!doc.m_bTraceValid && doc.m_pTrace == nullptr);
            FUZZ_CHECK(doc.m_strResult.find("Count returned ") != std::string::npos);
        }
        if (enabled && IsMeasurement(id) && doc.m_strResult != before.result &&
            doc.m_strResult.find(" returned -") != std::string::npos) {
            FUZZ_CHECK(!doc.m_bTraceValid);
        }
        CheckDocument(doc, router);
        BoxCheckingDC dc;
        view.OnDraw(&dc);
    }
    doc.RemoveView(&view);
    fuzz_xemba::Use(nullptr);
    return 0;
}
