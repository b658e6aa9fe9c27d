// Which points each tuning step of a sweep measures, where each point reads the step's kept bins
// and with which row of the window's taps: worked out once for a sweep's geometry and kept while
// the sweeps repeat it.
#ifndef SWEEPDEMO_SIMULATOR_SWEEPPLAN_H
#define SWEEPDEMO_SIMULATOR_SWEEPPLAN_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SweepGeometry.h"

namespace xemba_sim {

class SweepPlan {
public:
    struct PointTaps {
        uint16_t firstBin;  // the kept bin of the point's lowest tap
        uint16_t row;       // of the window's taps
    };

    // Plans the first `points` points of this geometry, unless the plan holds them already.
    void Prepare(const SweepGeometry& geometry, int32_t points);
    int32_t Steps() const { return static_cast<int32_t>(m_stepFirst.size()) - 1; }
    // Step s measures points StepFirst(s) to StepFirst(s + 1) - 1.
    int32_t StepFirst(int32_t step) const { return m_stepFirst[static_cast<size_t>(step)]; }
    const PointTaps& Point(int32_t point) const { return m_points[static_cast<size_t>(point)]; }

private:
    SweepGeometry m_geometry;
    int32_t m_planned = -1;
    std::vector<int32_t> m_stepFirst;
    std::vector<PointTaps> m_points;
};

}  // namespace xemba_sim

#endif
