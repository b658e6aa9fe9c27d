// A configured document with a trace already on screen, so that every hostile case can check
// that what the user had is still there when their input is refused.
#ifndef SWEEPDEMO_TESTS_HOSTILE_HOSTILEFIXTURE_H
#define SWEEPDEMO_TESTS_HOSTILE_HOSTILEFIXTURE_H

#include <string>

#include "../document/DocumentFixture.h"

// The document fields a refused or failed command must leave as they were.
struct DocumentState {
    explicit DocumentState(const CSweepDemoDoc& d)
        : traceValid(d.m_bTraceValid),
          points(d.m_nTracePoints),
          trace(d.m_pTrace.get()),
          result(d.m_strResult),
          status(d.m_strStatus),
          configured(d.m_bConfigured) {}
    bool operator==(const DocumentState&) const = default;

    bool traceValid;
    int32_t points;
    const double* trace;
    std::string result;
    std::string status;
    bool configured;
};

class HostileFixture : public DocumentFixture {
protected:
    // Initialize, Configure, and one fast sweep of 10 points from the fake library.
    void MeasureOnce() {
        InitializeAndConfigure();
        ui.AcceptDialog(IDD_FASTSWEEP);
        ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
        ASSERT_TRUE(doc.m_bTraceValid);
        fake::Reset();
        view.redraws = 0;
    }
};

#endif
