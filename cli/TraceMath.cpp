#include "TraceMath.h"

#include <algorithm>
#include <cmath>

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
    if (hold.empty()) {
        hold.assign(levels.begin(), levels.end());
        return;
    }
    for (size_t k = 0; k < levels.size(); ++k) {
        hold[k] = highest ? std::max(hold[k], levels[k]) : std::min(hold[k], levels[k]);
    }
}
