#include "TraceShapes.h"

#include <cmath>
#include <numbers>
#include <random>

void FillSmoothTrace(double* values, int32_t count) {
    const double width = count / 40.0;
    for (int32_t i = 0; i < count; ++i) {
        const double floor = -90.0 + 4.0 * std::sin(2.0 * std::numbers::pi * i / count);
        const double offset = (i - count / 2.0) / width;
        values[i] = floor + 85.0 * std::exp(-offset * offset);
    }
}

void FillNoisyTrace(double* values, int32_t count) {
    std::mt19937_64 random(1);
    std::normal_distribution<double> noise(0.0, 3.0);
    for (int32_t i = 0; i < count; ++i) values[i] = -95.0 + noise(random);
    for (const double at : {0.1, 0.33, 0.5, 0.71, 0.9}) {
        values[static_cast<int32_t>(at * count)] = -10.0 - 20.0 * at;
    }
}

// The pen lifts about ten thousand times per million points.
void FillGappyTrace(double* values, int32_t count) {
    FillNoisyTrace(values, count);
    for (int32_t i = 0; i < count; i += 97) values[i] = std::nan("");
}
