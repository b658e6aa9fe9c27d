// Levels in decibels as the factors they stand for, and powers as levels.
#ifndef SWEEPDEMO_SIMULATOR_DECIBELS_H
#define SWEEPDEMO_SIMULATOR_DECIBELS_H

#include <cmath>
#include <cstddef>

namespace xemba_sim {

// A power ratio of `db` decibels.
inline double FromDb(double db) {
    return std::pow(10.0, db / 10.0);
}

// levelsDbm[k] = 10 log10(powersMw[k] * scale), a power below 1e-30 mW taken as 1e-30 mW
// (-300 dBm); within 1e-12 dB of the C library's log10, at a fraction of its cost.
void PowersToDbm(const double* powersMw, size_t count, double scale, double* levelsDbm);

}  // namespace xemba_sim

#endif
