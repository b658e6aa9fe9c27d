// Measuring: sweeps and their traces, markers on them, the tracking generator's two steps and
// the I/Q packet with its demodulations. Each runs on the instrument thread.
#include <cmath>
#include <span>
#include <stdexcept>

#include "CommandHandlers.h"
#include "IQDemodulation.h"
#include "Parameters.h"
#include "ResponseFormat.h"
#include "TraceKind.h"

namespace scpi::handlers {
namespace {

// A view of the document's own points, not a copy: it holds only as long as m_pTrace keeps that
// buffer, so it is taken after the sweep.
std::span<const double> TraceValues(const CSweepDemoDoc& doc) {
    return {doc.m_pTrace.get(), static_cast<size_t>(doc.m_nTracePoints)};
}

// The trace of the current settings, swept first unless the last sweep is one.
Result CurrentTrace(UnitContext& c, std::span<const double>& trace) {
    if (auto error = c.analyzer.Sweep(false)) return error;
    trace = TraceValues(c.analyzer.Document());
    if (trace.empty()) return Error{kHardwareError, "the analyzer delivered no points"};
    return std::nullopt;
}

// The point of the trace nearest to `hz`, held to the trace.
size_t NearestPoint(const CSweepDemoDoc& doc, double hz) {
    return static_cast<size_t>(doc.m_traceAxis.Nearest(hz, doc.m_nTracePoints));
}

// Placing a marker also turns it on. Suffixes count from 1 and the array from 0, so marker 1 is
// markers[0]; the suffix has to be in range by the time a handler runs.
Result SetMarker(UnitContext& c, double xHz) {
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        Marker& marker = s.markers[static_cast<size_t>(c.suffix - 1)];
        marker.on = true;
        marker.xHz = xHz;
        return std::nullopt;
    });
}

// A level NaN is no peak; among equals the first counts.
bool Above(double level, double than) {
    // A comparison with NaN is false, so the second test is what lets a number replace a NaN held
    // as the peak so far. For NaN, -70, -70 the peak moves from point 0 to point 1 and stays
    // there.
    return level > than || (std::isnan(than) && !std::isnan(level));
}

Result AnswerValues(UnitContext& c, std::span<const double> values) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    AppendValues(c.response, values, c.session);
    return std::nullopt;
}

// The demodulation writes to a local array and not to the document's trace. The values are
// therefore formatted into the response before this returns.
Result AnswerDemodulated(UnitContext& c,
                         void (*demodulate)(IQSamples, IQSamples, int32_t, IQTrace)) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    if (auto error = c.analyzer.CaptureIQ()) return error;
    const CSweepDemoDoc& doc = c.analyzer.Document();
    double trace[kIQTracePoints];
    demodulate(IQSamples(doc.m_iqPacket.i.data(), kIQPacketSamples),
               IQSamples(doc.m_iqPacket.q.data(), kIQPacketSamples), doc.m_nDecimation,
               IQTrace(trace, kIQTracePoints));
    AppendValues(c.response, std::span<const double>(trace, kIQTracePoints), c.session);
    return std::nullopt;
}

void Fm(IQSamples i, IQSamples q, int32_t decimation, IQTrace trace) {
    FmDemodulate(i, q, decimation, trace);
}

// AM does not use the decimation; the unnamed parameter keeps the signature AnswerDemodulated
// calls.
void Am(IQSamples i, IQSamples q, int32_t, IQTrace trace) {
    AmDemodulate(i, q, trace);
}

}  // namespace

// Passes true to Sweep where CurrentTrace passes false, which settles for a trace that still fits
// the settings.
Result Initiate(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    return c.analyzer.Sweep(true);
}

// Counts the points delivered, so this query may have to sweep first.
Result PointsQuery(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    std::span<const double> trace;
    if (auto error = CurrentTrace(c, trace)) return error;
    c.response += std::to_string(trace.size());
    return std::nullopt;
}

Result TraceQuery(UnitContext& c) {
    if (c.unit.parameters.size() > 1) return Error{kParameterNotAllowed, ""};
    if (c.unit.parameters.size() == 1) {
        // The parser has already raised character data to upper case, so "trace1" fits too. The
        // name is checked before CurrentTrace, so a wrong one costs no sweep.
        const Parameter& which = c.unit.parameters.front();
        if (which.kind != Parameter::Kind::Character ||
            (which.text != "TRACE1" && which.text != "TRAC1")) {
            return Error{kIllegalParameterValue, "the analyzer has one trace, TRACE1"};
        }
    }
    std::span<const double> trace;
    if (auto error = CurrentTrace(c, trace)) return error;
    AppendValues(c.response, trace, c.session);
    return std::nullopt;
}

Result SetMarkerState(UnitContext& c) {
    bool on = false;
    if (auto error = ReadBoolean(c.unit, on)) return error;
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        Marker& marker = s.markers[static_cast<size_t>(c.suffix - 1)];
        // Only a marker going from off to on is put at the centre; ON for one that is already on
        // leaves it where it is.
        if (on && !marker.on) marker.xHz = s.centerHz;
        marker.on = on;
        return std::nullopt;
    });
}

Result MarkerStateQuery(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    c.response += c.analyzer.Settings().markers[static_cast<size_t>(c.suffix - 1)].on ? '1' : '0';
    return std::nullopt;
}

Result MarkerToPeak(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    std::span<const double> trace;
    if (auto error = CurrentTrace(c, trace)) return error;
    // Point 0 exists because CurrentTrace fails on an empty trace. If all levels are NaN, the
    // marker ends there.
    size_t peak = 0;
    for (size_t k = 1; k < trace.size(); ++k) {
        if (Above(trace[k], trace[peak])) peak = k;
    }
    return SetMarker(c, c.analyzer.Document().m_traceAxis.At(static_cast<int32_t>(peak)));
}

// The highest local maximum below the marker's level.
Result MarkerToNextPeak(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    std::span<const double> trace;
    if (auto error = CurrentTrace(c, trace)) return error;
    const CSweepDemoDoc& doc = c.analyzer.Document();
    // A copy, taken before SetMarker changes the settings.
    const Marker marker = c.analyzer.Settings().markers[static_cast<size_t>(c.suffix - 1)];
    if (!marker.on) return Error{kSettingsConflict, "the marker is off"};
    // The marker stores only its frequency, so its level is read from the nearest point of the
    // present trace.
    const double level = trace[NearestPoint(doc, marker.xHz)];
    std::optional<size_t> next;
    // With levels -50, -20, -40, -30, -60 and the marker on -20, points 1 and 3 are local maxima.
    // Point 1 is not below -20, so the marker goes to point 3. Between equal candidates the
    // leftmost stays.
    for (size_t k = 0; k < trace.size(); ++k) {
        // A strict rise with a loose fall counts a flat top once, at its left edge: of -40, -30,
        // -30, -40 only the first -30 passes. The ends of the trace need only their one neighbour.
        const bool rises = k == 0 || trace[k] > trace[k - 1];
        const bool falls = k + 1 == trace.size() || trace[k] >= trace[k + 1];
        // Written as a negated "less than" so that a NaN point is skipped. If the marker's own
        // level is NaN, nothing is below it and the command ends in the error.
        if (!rises || !falls || !(trace[k] < level)) continue;
        if (!next || trace[k] > trace[*next]) next = k;
    }
    if (!next) return Error{kExecutionError, "no peak lies below the marker"};
    return SetMarker(c, doc.m_traceAxis.At(static_cast<int32_t>(*next)));
}

Result SetMarkerX(UnitContext& c) {
    const AnalyzerSettings s = c.analyzer.Settings();
    double hz = 0.0;
    // MINimum stands for the start, MAXimum for the stop and DEFault for the centre. ReadNumber
    // does not hold a typed number to these bounds, hence the range check that follows.
    if (auto error =
            ReadNumber(c.unit, Quantity::Frequency, {s.StartHz(), s.StopHz(), s.centerHz}, hz)) {
        return error;
    }
    // Ordering the two ends keeps the test right when the start lies above the stop: from 200 MHz
    // down to 100 MHz, 150 MHz still passes.
    if (hz < std::min(s.StartHz(), s.StopHz()) || hz > std::max(s.StartHz(), s.StopHz())) {
        return Error{kDataOutOfRange, "the marker lies between STARt and STOP"};
    }
    return SetMarker(c, hz);
}

Result MarkerXQuery(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    const Marker marker = c.analyzer.Settings().markers[static_cast<size_t>(c.suffix - 1)];
    if (!marker.on) return Error{kSettingsConflict, "the marker is off"};
    AppendNumber(c.response, marker.xHz);
    return std::nullopt;
}

Result MarkerYQuery(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    const Marker marker = c.analyzer.Settings().markers[static_cast<size_t>(c.suffix - 1)];
    // Refused before CurrentTrace, so a marker that is off does not cause a sweep.
    if (!marker.on) return Error{kSettingsConflict, "the marker is off"};
    std::span<const double> trace;
    if (auto error = CurrentTrace(c, trace)) return error;
    AppendNumber(c.response, trace[NearestPoint(c.analyzer.Document(), marker.xHz)]);
    return std::nullopt;
}

Result TrackingThru(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    // Passes on the callback that MessageRun::Run was given; through it the rest of the message
    // can run before this handler returns.
    return c.analyzer.TrackingSweep(c.awaitDevice);
}

// Reached only when no thru waits for its device: the server hands the command to the sweep
// that waits for it.
Result TrackingDevice(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    return Error{kSettingsConflict, "no thru was measured: send TGENerator:THRU first"};
}

// Answers what the document holds and does not go through CurrentTrace, which asks for a sweep of
// the current settings. Whether the tracking trace is current is tested before the parameter
// count, so that error comes first when both apply.
Result TrackingTraceQuery(UnitContext& c) {
    if (!c.analyzer.TrackingIsCurrent()) {
        return Error{kSettingsConflict,
                     "no tracking-generator measurement since the last other one"};
    }
    return AnswerValues(c, TraceValues(c.analyzer.Document()));
}

Result IQDataQuery(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    if (auto error = c.analyzer.CaptureIQ()) return error;
    const IQPacket& packet = c.analyzer.Document().m_iqPacket;
    std::vector<int32_t> interleaved(packet.i.size() * 2);
    for (size_t k = 0; k < packet.i.size(); ++k) {
        interleaved[2 * k] = packet.i[k];
        interleaved[2 * k + 1] = packet.q[k];
    }
    AppendValues(c.response, std::span<const int32_t>(interleaved), c.session);
    return std::nullopt;
}

Result IQFmQuery(UnitContext& c) {
    return AnswerDemodulated(c, Fm);
}

Result IQAmQuery(UnitContext& c) {
    return AnswerDemodulated(c, Am);
}

}  // namespace scpi::handlers
