// What the view draws, call by call, through a recording drawing surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PrintInfo.h"
#include "RecordingDC.h"
#include "UserInterface.h"
#include "ViewFixture.h"

namespace {

// NaN and the infinities have no row in the plot: the tests below expect them to be left out of
// the extremes while a finite value exists, and to lift the pen.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Log = std::vector<std::string>;

// The calls that open each drawing of a view with a document. The last one shows the status text,
// so this list fits only while a test leaves the status at its initial value.
const Log kPreamble = {
    "FillSolidRect(0, 0, 640, 480, RGB(255, 255, 255))",
    "SetTextColor(RGB(0, 0, 0))",
    "SetBkColor(RGB(255, 255, 255))",
    "TextOut(10, 10, \"Please select 'Initialize' from the command menu\")",
};

// The box runs one pixel outside the plot area of x 10 to 639 and y 80 to 479. Its one MoveTo and
// four LineTo calls are the 4 and 5 that the tests below add or skip when they count lines.
const Log kFrameBox = {
    "SelectStockObject(7)", "MoveTo(9, 79)",  "LineTo(640, 79)",
    "LineTo(640, 480)",     "LineTo(9, 480)", "LineTo(9, 79)",
};

// Joins the parts in order, so a test can state a whole drawing as the shared lists plus its own
// calls.
Log Concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What follows the frame box: the label and the polyline.
Log AfterFrameBox(const RecordingDC& dc) {
    const Log log = dc.Log();
    // The first 4 + 6 = 10 calls are skipped by number and not compared; tests that care about
    // them compare the whole log from Draw. A new call in the preamble or the box must be added to
    // those lists, or the tests that index this result shift.
    const size_t start = kPreamble.size() + kFrameBox.size();
    return log.size() > start ? Log(log.begin() + static_cast<long>(start), log.end()) : Log{};
}

class ViewDrawing : public ::testing::Test, protected ViewFixture {
protected:
    // Paints the fixture's view as it stands and returns the whole log, preamble included.
    Log Draw() {
        RecordingDC dc;
        view.OnDraw(&dc);
        return dc.Log();
    }
    // Entry 0 of the result is the label and the polyline starts at entry 1; the tests below index
    // it that way.
    Log DrawTrace(const std::vector<double>& values, int32_t kind = TRACE_SPECTRUM) {
        SetTrace(values, kind);
        RecordingDC dc;
        view.OnDraw(&dc);
        return AfterFrameBox(dc);
    }
};

TEST_F(ViewDrawing, WithoutDocumentDrawsNothing) {
    // A separate view that is given no document, unlike the fixture's own.
    CSweepDemoView detached;
    RecordingDC dc;
    detached.OnDraw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(ViewDrawing, NewDocumentShowsInstructionsAndNoLines) {
    EXPECT_EQ(Draw(),
              Concat({kPreamble,
                      {
                          "TextOut(10, 40, \"(No function selected)\")",
                          "TextOut(10, 100, \"Directions: Inject a 315 MHz signal at 0 dBm\")",
                          "TextOut(20, 130, \"Select Command-->Initialize\")",
                          "TextOut(30, 160, \"Wait 10 seconds\")",
                          "TextOut(40, 190, \"Select Command-->Configure\")",
                          "TextOut(50, 220, \"Select Command-->Slow Sweep\")",
                          "TextOut(60, 250, \"The plot will be shown here.\")",
                      }}));
}

TEST_F(ViewDrawing, InstructionsShowTheCurrentStatusAndResult) {
    doc.m_strStatus = "Initializing";
    doc.m_strResult = "XEMBA_Initialize returned -3";
    // The buffer is filled first and only the flag is cleared afterwards, so the flag alone must
    // keep the trace from being drawn.
    SetTrace({1.0, 2.0});
    doc.m_bTraceValid = false;  // an old buffer without the flag is not drawn
    const Log log = Draw();
    // Four preamble calls and seven lines of instructions. The size is asserted because entries 3
    // and 4 are read next.
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[3], "TextOut(10, 10, \"Initializing\")");
    EXPECT_EQ(log[4], "TextOut(10, 40, \"XEMBA_Initialize returned -3\")");
    // Neither the frame box nor the trace may appear, and both would need a LineTo.
    for (const std::string& call : log) EXPECT_EQ(call.find("LineTo"), std::string::npos) << call;
}

TEST_F(ViewDrawing, FourPointSpectrumDrawsBoxLabelAndPolylineInOrder) {
    // This text must not show: with a drawable trace, the label takes its place at (10, 40).
    doc.m_strResult = "XEMBA_SlowSweep returned 0";
    SetTrace({-100, -50, -75, -100});
    // Point 1 of 4 lies at 0.25 * 629 + 10 = 167.25, so column 167. The value -75 is halfway
    // between the extremes, at 479 - 0.5 * 399 = 279.5, so row 279.
    EXPECT_EQ(Draw(), Concat({kPreamble,
                              kFrameBox,
                              {
                                  "TextOut(10, 40, \"Trace Min: -100.00 dBm, Max -50.00 dBm\")",
                                  "MoveTo(10, 479)",
                                  "LineTo(167, 80)",
                                  "LineTo(324, 279)",
                                  "LineTo(481, 479)",
                              }}));
}

TEST_F(ViewDrawing, RisingTwoPointTraceIsOneLineFromBottomToTop) {
    // The scale follows the trace's own extremes, so any rising pair gives the same line. The last
    // pair differs by a single smallest denormal, which must still count as a range.
    const double pairs[][2] = {{-100, -50}, {0, 1e-3}, {-1e6, 1e6}, {5e-324, 1e-323}};
    for (const auto& pair : pairs) {
        const Log log = DrawTrace({pair[0], pair[1]});
        ASSERT_EQ(log.size(), 3u) << pair[0] << " to " << pair[1];
        EXPECT_EQ(log[1], "MoveTo(10, 479)") << pair[0] << " to " << pair[1];
        EXPECT_EQ(log[2], "LineTo(324, 80)") << pair[0] << " to " << pair[1];
    }
}

TEST_F(ViewDrawing, PlacesPointIOfNAtIOverNOfTheWidth) {
    // With 512 points over 629 columns no two share a column, so nothing is merged and each point
    // after the first has its own LineTo.
    std::vector<double> ramp(512);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<double>(i);
    SetTrace(ramp);
    RecordingDC dc;
    view.OnDraw(&dc);
    const std::vector<DCCall> lines = dc.CallsOf(DCCall::Op::LineTo);
    // The box draws the first four lines and point 0 is a MoveTo, so entry 4 + k belongs to point
    // k + 1.
    ASSERT_EQ(lines.size(), 4u + 511u);
    EXPECT_EQ(lines[4 + 0].x, 11);     // 1/512 of 629 is 1.2
    EXPECT_EQ(lines[4 + 255].x, 324);  // 256/512 of 629 is 314.5
    // Point 511 lies at 511/512 * 629 + 10 = 637.8. The fraction i/n stays below 1, so the last
    // point never reaches x 639.
    EXPECT_EQ(lines.back().x, 637);    // short of the box's right edge
    EXPECT_EQ(lines.back().y, 80);
}

// Works out the columns from the raw values and walks them alongside the recorded vertices. The
// view may choose how many vertices a column gets, but not its first row, its top, its bottom or
// the row the line leaves from.
TEST_F(ViewDrawing, EachColumnRunsFromItsFirstPointThroughItsExtremesToItsLast) {
    std::mt19937_64 random(5);
    std::normal_distribution<double> level(-80.0, 15.0);
    // At 629 points each column holds one; at 630 two points must share a column for the first
    // time.
    for (const size_t count : {3u, 629u, 630u, 1000u, 4099u, 100000u}) {
        std::vector<double> values(count);
        for (double& v : values) v = level(random);
        SetTrace(values);
        RecordingDC dc;
        view.OnDraw(&dc);
        const double min = *std::min_element(values.begin(), values.end());
        const double max = *std::max_element(values.begin(), values.end());
        const auto x = [&](size_t i) {
            return static_cast<int>(static_cast<double>(i) / static_cast<double>(count) * 629.0 +
                                    10.0);
        };
        // Rows grow downwards: the largest value lands on row 80 and the smallest on row 479, so a
        // column's top row belongs to its highest value.
        const auto y = [&](double v) {
            return static_cast<int>(479.0 - (v - min) / (max - min) * 399.0);
        };
        // One line without a pen lift: the frame box's five calls, then the trace's.
        ASSERT_EQ(dc.CallsOf(DCCall::Op::MoveTo).size(), 2u) << count;
        std::vector<DCCall> vertices;
        for (const DCCall& call : dc.Calls()) {
            if (call.op == DCCall::Op::MoveTo || call.op == DCCall::Op::LineTo) {
                vertices.push_back(call);
            }
        }
        // Drops the frame box, leaving the trace's MoveTo followed by its lines.
        vertices.erase(vertices.begin(), vertices.begin() + 5);
        if (count <= 629) {
            ASSERT_EQ(vertices.size(), count) << "one vertex for each point";
        }
        // Index of the first vertex not yet matched to a column; it only moves forward, so the
        // vertices must come in column order.
        size_t next = 0;
        // Each pass handles the points from `begin` up to but not including `end`, which share one
        // x; the next column starts at `end`.
        for (size_t begin = 0; begin < count;) {
            size_t end = begin + 1;
            while (end < count && x(end) == x(begin)) ++end;
            const auto [low, high] = std::minmax_element(values.begin() + static_cast<long>(begin),
                                                         values.begin() + static_cast<long>(end));
            const std::string where =
                "column " + std::to_string(x(begin)) + " of " + std::to_string(count) + " points";
            ASSERT_LT(next, vertices.size()) << where;
            EXPECT_EQ(vertices[next].y, y(values[begin])) << where << ": first point";
            int top = vertices[next].y;
            int bottom = top;
            // Takes in each vertex of this column, however many there are, and leaves `next` at
            // the first one of the following column.
            for (; next < vertices.size() && vertices[next].x == x(begin); ++next) {
                top = std::min(top, vertices[next].y);
                bottom = std::max(bottom, vertices[next].y);
            }
            // The line leaves from the last point; no line leaves the final column.
            if (end < count) {
                // The line into the next column starts here, so a wrong row would change its slope
                // even with the right top and bottom.
                EXPECT_EQ(vertices[next - 1].y, y(values[end - 1])) << where << ": last point";
            }
            EXPECT_EQ(top, y(*high)) << where;
            EXPECT_EQ(bottom, y(*low)) << where;
            begin = end;
        }
        // No vertices may be left over once the last column is done.
        EXPECT_EQ(next, vertices.size()) << count;
    }
}

TEST_F(ViewDrawing, AMillionPointsReachTheSurfaceAsAFewLinesPerColumn) {
    std::mt19937_64 random(3);
    std::normal_distribution<double> noise(-90.0, 3.0);
    // About 1590 points fall on each of the 629 columns.
    std::vector<double> values(1000000);
    for (double& v : values) v = noise(random);
    SetTrace(values);
    RecordingDC dc;
    view.OnDraw(&dc);
    // For each column: the line into it, and up to its top, its bottom and its last point.
    EXPECT_LE(dc.CallsOf(DCCall::Op::LineTo).size(), 4u + 4u * 629u);
    // The bounds are 633 and 2520 lines, the box's four included. The lower one catches a drawing
    // that loses whole columns, which the upper one would let pass.
    EXPECT_GE(dc.CallsOf(DCCall::Op::LineTo).size(), 4u + 629u);
}

struct LabelCase {
    const char* name;
    // A plain integer, so that a row can also hold a value outside the named kinds.
    int32_t kind;
    std::vector<double> values;
    // The label's bare text; the test wraps it in the recorded TextOut call.
    const char* label;
};

TEST_F(ViewDrawing, LabelsTheExtremesInTheUnitOfTheKind) {
    // The values are chosen so that rounding shows the number of decimals: -87.456 becomes -87.46
    // with two, and 187.66 becomes 187.7 with one. An unknown kind gets two decimals and no unit.
    const LabelCase cases[] = {
        {"spectrum, two decimals",
         TRACE_SPECTRUM,
         {-87.456, -20.004},
         "Trace Min: -87.46 dBm, Max -20.00 dBm"},
        {"raw counts, no decimals",
         TRACE_RAW_IQ,
         {-2048, 2047, 17},
         "Trace Min count: -2048, Max count 2047"},
        {"FM, two decimals",
         TRACE_FM,
         {-75000.126, 75000.5},
         "Trace Min: -75000.13 Hz, Max 75000.50 Hz"},
        {"AM, one decimal", TRACE_AM, {12.34, 187.66, 100}, "Trace Min PCT: 12.3, Max PCT 187.7"},
        {"a kind the document never holds", 9, {1.5, 2.25}, "Trace Min: 1.50, Max 2.25"},
    };
    for (const LabelCase& c : cases) {
        const Log log = DrawTrace(c.values, c.kind);
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log[0], "TextOut(10, 40, \"" + std::string(c.label) + "\")") << c.name;
    }
}

struct ExtremesCase {
    const char* name;
    std::vector<double> values;
    const char* label;
};

// In {0.0, -0.0, 0.0} the first value seeds both extremes, and -0.0 is not less than 0.0, so the
// minimum stays 0.00; a less-or-equal test would print -0.00. Infinities count only when no value
// is finite, and NaN shows only when there is nothing else.
TEST_F(ViewDrawing, ExtremesChangeOnlyOnStrictlyGreaterOrLess) {
    // Signed zeros are equal, so they show which of two equal values was kept.
    const ExtremesCase cases[] = {
        {"a later equal value replaces neither",
         {0.0, -0.0, 0.0},
         "Trace Min: 0.00 dBm, Max 0.00 dBm"},
        {"the first of equal values stays", {-0.0, 0.0}, "Trace Min: -0.00 dBm, Max -0.00 dBm"},
        {"ties at both ends", {-1, 3, -1, 3}, "Trace Min: -1.00 dBm, Max 3.00 dBm"},
        {"falling", {5, 4, 3}, "Trace Min: 3.00 dBm, Max 5.00 dBm"},
        {"NaN never becomes either", {-3, kNaN, -1, kNaN}, "Trace Min: -3.00 dBm, Max -1.00 dBm"},
        {"a NaN first point is skipped for the seed",
         {kNaN, -3, -1},
         "Trace Min: -3.00 dBm, Max -1.00 dBm"},
        {"infinities are skipped", {kInf, -5, -2, -kInf}, "Trace Min: -5.00 dBm, Max -2.00 dBm"},
        {"no finite value: the infinities",
         {kNaN, kInf, -kInf},
         "Trace Min: -inf dBm, Max inf dBm"},
        {"only falling infinities", {-kInf, kNaN, -kInf}, "Trace Min: -inf dBm, Max -inf dBm"},
        {"only NaN", {kNaN, kNaN}, "Trace Min: nan dBm, Max nan dBm"},
    };
    for (const ExtremesCase& c : cases) {
        // The rows give no kind, so DrawTrace's default, the spectrum, sets the dBm and the two
        // decimals.
        const Log log = DrawTrace(c.values);
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log[0], "TextOut(10, 40, \"" + std::string(c.label) + "\")") << c.name;
    }
}

struct PlotCase {
    const char* name;
    std::vector<double> values;
    // Empty when nothing may be drawn after the label.
    Log plot;  // the calls after the label
};

// A skipped point still counts towards x: in {-100, NaN, -50, -75} the value -50 is point 2 of 4,
// so it stays at column 324. A point with a gap after it and none before it to join is a lone
// MoveTo. Where max - min overflows a double, 0 between -1e308 and 1e308 must still land on the
// middle row, 279.
TEST_F(ViewDrawing, PlotsWhatHasNoPositionSoundly) {
    const PlotCase cases[] = {
        {"one point lies on the middle row", {-42}, {"MoveTo(10, 279)"}},
        {"equal points lie on the middle row",
         {5, 5, 5},
         {"MoveTo(10, 279)", "LineTo(219, 279)", "LineTo(429, 279)"}},
        {"the pen lifts over NaN",
         {-100, kNaN, -50, -75},
         {"MoveTo(10, 479)", "MoveTo(324, 80)", "LineTo(481, 279)"}},
        {"the pen lifts over infinities",
         {-100, kInf, -kInf, -50, -75},
         {"MoveTo(10, 479)", "MoveTo(387, 80)", "LineTo(513, 279)"}},
        {"a NaN first point starts the line at the next",
         {kNaN, -100, -50},
         {"MoveTo(219, 479)", "LineTo(429, 80)"}},
        {"no finite value draws no line", {kNaN, kInf, kNaN}, {}},
        {"a range beyond the largest double",
         {-1e308, 1e308, 0},
         {"MoveTo(10, 479)", "LineTo(219, 80)", "LineTo(429, 279)"}},
        {"the largest doubles",
         {-1.7976931348623157e308, 1.7976931348623157e308},
         {"MoveTo(10, 479)", "LineTo(324, 80)"}},
        {"denormals",
         {0, 5e-324, 1e-323},
         {"MoveTo(10, 479)", "LineTo(219, 279)", "LineTo(429, 80)"}},
    };
    for (const PlotCase& c : cases) {
        const Log log = DrawTrace(c.values);
        ASSERT_FALSE(log.empty()) << c.name;
        // The label is skipped here; the check above makes sure there is an entry to skip.
        EXPECT_EQ(Log(log.begin() + 1, log.end()), c.plot) << c.name;
    }
}

TEST_F(ViewDrawing, ValidTraceWithoutPointsShowsTheResultLineAndReadsNoBuffer) {
    doc.m_strResult = "XEMBA_FastSweep returned 0";
    // The frame box is still drawn, but the result text stands where the label would be, and no
    // polyline follows.
    const Log expected =
        Concat({kPreamble, kFrameBox, {"TextOut(10, 40, \"XEMBA_FastSweep returned 0\")"}});
    for (const int32_t points : {0, -1, std::numeric_limits<int32_t>::min()}) {
        SetTrace({});
        // Overwritten after SetTrace, so the view meets a bad count in a trace that is otherwise
        // set up. The negative counts would turn into huge sizes if converted to an unsigned type.
        doc.m_nTracePoints = points;
        EXPECT_EQ(Draw(), expected) << points << " points";
    }
    // Here the count stays positive, so only a check of the buffer itself can stop the view from
    // reading it.
    SetTrace({1, 2, 3});
    doc.m_pTrace.reset();  // a count without a buffer must not be read
    EXPECT_EQ(Draw(), expected) << "no buffer";
}

// Answers the print dialog as told, and remembers that it was asked.
class PrintDialogAnswer : public UserInterface {
public:
    explicit PrintDialogAnswer(bool answer) : m_answer(answer) {}
    intptr_t RunModal(CDialog&) override { return 2; }
    int MessageBox(const std::string&, const std::string&, unsigned) override { return 1; }
    void ReportFailure(const std::string&) override {}
    // Counts the call and returns the fixed answer, leaving the print info as it was.
    bool PreparePrinting(CPrintInfo&) override {
        ++asked;
        return m_answer;
    }
    // Public so that the test can check that the dialog was asked exactly once.
    int asked = 0;

private:
    bool m_answer;
};

TEST_F(ViewDrawing, PreparingToPrintReturnsThePrintDialogsAnswer) {
    // Both answers are tried, so a view that returned a constant would fail one of them.
    for (const bool answer : {true, false}) {
        PrintDialogAnswer ui(answer);
        // Install puts this object in place for the whole program and hands back the one it
        // replaced.
        UserInterface* previous = UserInterface::Install(&ui);
        CPrintInfo info;
        const bool prepared = view.OnPreparePrinting(&info);
        // Put back before `ui` goes out of scope at the end of the pass; otherwise the program
        // would keep a pointer to a destroyed object.
        UserInterface::Install(previous);
        EXPECT_EQ(prepared, answer);
        EXPECT_EQ(ui.asked, 1);
    }
}

}  // namespace
