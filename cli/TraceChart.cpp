/*
 * Describes a trace or a series as a chart, without drawing it. LastSweepHold takes a series sweep
 * by sweep through Add; its Chart passes the last sweep through SingleTraceChart and lays the hold
 * beside it.
 */
#include "TraceChart.h"

#include <cmath>

#include "TraceKindTable.h"
#include "TraceMath.h"

ChartTrace SingleTraceChart(const std::string& title, const std::string& valueHeader, bool timeAxis,
                            double firstX, double lastX, std::span<const double> values,
                            std::span<const double> second) {
    const TraceKindRow* kind = TraceKindByHeader(valueHeader);
    const TraceKindRow& named = kind != nullptr ? *kind : TraceKindOf(-1);
    // Raw I/Q names its two traces.
    const bool twoTraces = !second.empty();
    return ChartTrace{title, timeAxis, named.quantity,       named.axisUnit, firstX,
                      lastX, values,   twoTraces ? "I" : "", second,         twoTraces ? "Q" : ""};
}

void LastSweepHold::Add(double firstX, double lastX, std::span<const double> levels) {
    // The first sweep comes through here too, as the hold starts empty. After three sweeps of 401
    // points, one of 801 makes the count 1.
    if (levels.size() != m_hold.size()) {
        m_hold.assign(levels.size(), NAN);
        m_sweeps = 0;
    }
    m_firstX = firstX;
    m_lastX = lastX;
    m_last.assign(levels.begin(), levels.end());
    HoldExtremes(m_hold, levels, true);
    ++m_sweeps;
}

ChartTrace LastSweepHold::Chart(const std::string& title, const std::string& valueHeader) const {
    ChartTrace chart = SingleTraceChart(title, valueHeader, false, m_firstX, m_lastX, m_last, {});
    chart.valuesName = "last sweep";
    // After a single sweep the hold would only repeat it, so it is left out.
    if (m_sweeps > 1) {
        chart.second = m_hold;
        // Appended: GCC 12 takes a text put in front of a string for an overlapping copy at -O3.
        chart.secondName = "max hold of ";
        chart.secondName.append(std::to_string(m_sweeps)) += " sweeps";
    }
    return chart;
}
