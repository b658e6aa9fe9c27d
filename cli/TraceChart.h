// What a chart shows of a trace: the quantity and unit of its values, named by the CSV's value
// header, and for a series the last sweep with each point's max hold over the sweeps.
#ifndef SWEEPDEMO_CLI_TRACECHART_H
#define SWEEPDEMO_CLI_TRACECHART_H

#include <span>
#include <string>
#include <vector>

#include "Pictures.h"

// The chart of one trace whose values `valueHeader` names ("level_dbm", "i,q", ...); `second`
// is Q beside I for raw I/Q, else empty. The chart refers to the values, which must outlive it.
ChartTrace SingleTraceChart(const std::string& title, const std::string& valueHeader, bool timeAxis,
                            double firstX, double lastX, std::span<const double> values,
                            std::span<const double> second);

// A series as the chart shows it: its last sweep, and each point's highest finite level of the
// sweeps (NaN and infinities never enter the hold). A sweep of another number of points starts it
// afresh.
class LastSweepHold {
public:
    void Add(double firstX, double lastX, std::span<const double> levels);
    int Sweeps() const { return m_sweeps; }
    // The chart refers to this object's levels, which must outlive it.
    ChartTrace Chart(const std::string& title, const std::string& valueHeader) const;

private:
    double m_firstX = 0.0;
    double m_lastX = 0.0;
    std::vector<double> m_last;
    std::vector<double> m_hold;
    int m_sweeps = 0;
};

#endif
