#include "TraceMath.h"

#include <cmath>
#include <limits>

void PowerAverage::Add(std::span<const double> levels) {
    if (sum_.empty()) sum_.assign(levels.size(), 0.0);
    for (size_t k = 0; k < levels.size(); ++k) sum_[k] += std::pow(10.0, levels[k] / 10.0);
    ++count_;
}

std::vector<double> PowerAverage::Levels() const {
    std::vector<double> levels(sum_.size());
    for (size_t k = 0; k < sum_.size(); ++k) levels[k] = 10.0 * std::log10(sum_[k] / count_);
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
