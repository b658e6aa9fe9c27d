#include "TraceChart.h"

#include <cmath>

namespace {

struct Quantity {
    const char* header;
    const char* quantity;
    const char* unit;
};

constexpr Quantity kQuantities[] = {
    {"level_dbm", "Level", "dBm"},       {"level_db", "Level", "dB"},
    {"deviation_hz", "Deviation", "Hz"}, {"amplitude_pct", "Amplitude", "%"},
    {"i,q", "Sample", "counts"},
};

}  // namespace

ChartTrace SingleTraceChart(const std::string& title, const std::string& valueHeader, bool timeAxis,
                            double firstX, double lastX, std::span<const double> values,
                            std::span<const double> second) {
    ChartTrace chart{title, timeAxis, "Value", "", firstX, lastX, values, "", second, ""};
    for (const Quantity& quantity : kQuantities) {
        if (valueHeader != quantity.header) continue;
        chart.quantity = quantity.quantity;
        chart.unit = quantity.unit;
    }
    if (!second.empty()) {
        chart.valuesName = "I";
        chart.secondName = "Q";
    }
    return chart;
}

void LastSweepHold::Add(double firstX, double lastX, std::span<const double> levels) {
    if (levels.size() != m_hold.size()) {
        m_hold.assign(levels.size(), NAN);
        m_sweeps = 0;
    }
    m_firstX = firstX;
    m_lastX = lastX;
    m_last.assign(levels.begin(), levels.end());
    for (size_t k = 0; k < levels.size(); ++k) {
        if (!std::isfinite(levels[k])) continue;
        if (std::isnan(m_hold[k]) || levels[k] > m_hold[k]) m_hold[k] = levels[k];
    }
    ++m_sweeps;
}

ChartTrace LastSweepHold::Chart(const std::string& title, const std::string& valueHeader) const {
    ChartTrace chart = SingleTraceChart(title, valueHeader, false, m_firstX, m_lastX, m_last, {});
    chart.valuesName = "last sweep";
    if (m_sweeps > 1) {
        chart.second = m_hold;
        chart.secondName = "max hold of " + std::to_string(m_sweeps) + " sweeps";
    }
    return chart;
}
