/*
 * Walks a sweep's points once, in rising order, recording where each step's points begin and where
 * each point's taps lie. The walk is skipped when both geometry and point count repeat.
 */
#include "SweepPlan.h"

#include <cmath>

#include "FlatTopWindow.h"

namespace xemba_sim {

void SweepPlan::Prepare(const SweepGeometry& geometry, int32_t points) {
    if (points == m_planned && geometry == m_geometry) {
        return;
    }
    m_stepFirst.clear();
    m_points.resize(static_cast<size_t>(points));
    int32_t step = -1;
    for (int32_t k = 0; k < points; ++k) {
        const int32_t stepOfPoint = geometry.StepOf(k);
        // Entering a step records its first point; a step passed over would get an empty range.
        for (; step < stepOfPoint; ++step) {
            m_stepFirst.push_back(k);
        }
        const double offsetBins = geometry.PointBins(k) - geometry.StepCenterBin(step);
        const double below = std::floor(offsetBins);
        // The kept bins start KeptHalfWidthBins() below the step's center.
        const double firstBin = below - FlatTopWindow::kTapsBelow + geometry.KeptHalfWidthBins();
        m_points[static_cast<size_t>(k)] = {
            static_cast<uint16_t>(firstBin),
            static_cast<uint16_t>(FlatTopWindow::RowAt(offsetBins - below))};
    }
    // The closing entry ends the last step's range, and makes Steps() 0 when no points are
    // planned.
    m_stepFirst.push_back(points);
    m_geometry = geometry;
    m_planned = points;
}

}  // namespace xemba_sim
