// Levels in decibels as the factors they stand for.
#ifndef SWEEPDEMO_SIMULATOR_DECIBELS_H
#define SWEEPDEMO_SIMULATOR_DECIBELS_H

#include <cmath>

namespace xemba_sim {

// A power ratio of `db` decibels.
inline double FromDb(double db) {
    return std::pow(10.0, db / 10.0);
}

}  // namespace xemba_sim

#endif
