/*
 * Combines repeated sweeps point by point, either as a mean of linear powers or as a running
 * extreme kept in the caller's vector.
 */
#include "TraceMath.h"

#include <cmath>
#include <limits>

void PowerAverage::Add(std::span<const double> levels) {
    if (m_sum.empty()) m_sum.assign(levels.size(), 0.0);
    // Levels are averaged as powers, not as decibels: 0 and 10 become 1 and 10, whose mean 5.5
    // reads back as about 7.4.
    for (size_t k = 0; k < levels.size(); ++k) m_sum[k] += std::pow(10.0, levels[k] / 10.0);
    ++m_count;
}

std::vector<double> PowerAverage::Levels() const {
    std::vector<double> levels(m_sum.size());
    // Before the first Add the vector is empty, so nothing is divided by a zero count.
    for (size_t k = 0; k < m_sum.size(); ++k) levels[k] = 10.0 * std::log10(m_sum[k] / m_count);
    return levels;
}

void HoldExtremes(std::vector<double>& hold, std::span<const double> levels, bool highest) {
    if (hold.empty()) hold.assign(levels.size(), std::numeric_limits<double>::quiet_NaN());
    for (size_t k = 0; k < levels.size(); ++k) {
        const double level = levels[k];
        if (!std::isfinite(level)) continue;
        // A NaN hold compares false either way: the first finite level replaces it.
        if (!(highest ? hold[k] >= level : hold[k] <= level)) hold[k] = level;
    }
}
