// The view keeps its trace's column summary between paints and drops it at every change of the
// trace: each paint after a change draws what a view that never saw the old trace draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EdgeTraces.h"
#include "RecordingDC.h"
#include "ViewFixture.h"

namespace {

std::vector<std::string> Paint(CSweepDemoView& view) {
    RecordingDC dc;
    view.OnDraw(&dc);
    return dc.Log();
}

std::vector<double> Ramp(size_t count, double from, double step) {
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = from + step * static_cast<double>(i);
    return values;
}

struct TraceChange {
    const char* name;
    // Changes the trace of `doc`, which holds the 5000-point ramp from 0 up.
    std::function<void(CSweepDemoDoc& doc)> change;
};

const TraceChange kChanges[] = {
    {"a new trace of the same length",
     [](CSweepDemoDoc& doc) {
         const std::vector<double> values = Ramp(5000, 10.0, -0.25);
         std::copy(values.begin(), values.end(), doc.BeginTrace(5000));
         doc.CompleteTrace(5000);
     }},
    {"a shorter trace",
     [](CSweepDemoDoc& doc) {
         const std::vector<double> values = Ramp(3000, -5.0, 0.5);
         std::copy(values.begin(), values.end(), doc.BeginTrace(5000));
         doc.CompleteTrace(3000);
     }},
    {"fewer points of the same buffer completed again",
     [](CSweepDemoDoc& doc) { doc.CompleteTrace(1234); }},
    {"the same buffer rewritten in place and completed again",
     [](CSweepDemoDoc& doc) {
         doc.m_pTrace[4000] = 1e6;
         doc.CompleteTrace(5000);
     }},
};

TEST(TraceSummaryCache, EveryTraceChangeDropsTheSummary) {
    for (const TraceChange& c : kChanges) {
        ViewFixture shown;
        shown.SetTrace(Ramp(5000, 0.0, 1.0));
        const std::vector<std::string> before = Paint(shown.view);
        ASSERT_EQ(Paint(shown.view), before) << c.name << ": a repaint draws the same";

        c.change(shown.doc);
        const std::vector<std::string> after = Paint(shown.view);
        // A view that only ever saw the changed trace.
        ViewFixture fresh;
        const auto count = static_cast<size_t>(shown.doc.m_nTracePoints);
        fresh.SetTrace(
            std::vector<double>(shown.doc.m_pTrace.get(), shown.doc.m_pTrace.get() + count));
        EXPECT_EQ(after, Paint(fresh.view)) << c.name;
        EXPECT_NE(after, before) << c.name;
    }
}

TEST(TraceSummaryCache, ARepaintDrawsFromTheSummaryAloneWhateverTheShape) {
    for (const EdgeTrace& trace : EdgeTraces()) {
        ViewFixture shown;
        shown.SetTrace(trace.values);
        const std::vector<std::string> first = Paint(shown.view);
        // Values the trace protocol never saw: a repaint that read them would draw them.
        std::fill_n(shown.doc.m_pTrace.get(), trace.values.size(), 1e300);
        EXPECT_EQ(Paint(shown.view), first) << trace.name;
    }
}

TEST(TraceSummaryCache, ATraceBegunButNotCompletedShowsTheInstructionsThenTheNewTrace) {
    ViewFixture shown;
    shown.SetTrace(Ramp(5000, 0.0, 1.0));
    Paint(shown.view);
    double* values = shown.doc.BeginTrace(5000);
    const std::vector<std::string> during = Paint(shown.view);
    EXPECT_TRUE(std::find(during.begin(), during.end(),
                          "TextOut(10, 100, \"Directions: Inject a 315 MHz signal at 0 dBm\")") !=
                during.end());
    const std::vector<double> next = Ramp(5000, 100.0, -1.0);
    std::copy(next.begin(), next.end(), values);
    shown.doc.CompleteTrace(5000);
    ViewFixture fresh;
    fresh.SetTrace(next);
    EXPECT_EQ(Paint(shown.view), Paint(fresh.view));
}

}  // namespace
