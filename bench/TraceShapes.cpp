#include "TraceShapes.h"

#include <algorithm>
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

// Runs of 1 to 40 NaN at random places, about one run per 120 points, and one gap of a twentieth
// of the trace from 60 % of it on.
void FillNaNRunsTrace(double* values, int32_t count) {
    FillNoisyTrace(values, count);
    std::mt19937_64 random(2);
    std::uniform_int_distribution<int32_t> step(1, 200);
    std::uniform_int_distribution<int32_t> length(1, 40);
    for (int32_t i = step(random); i < count; i += step(random)) {
        for (int32_t end = std::min(count, i + length(random)); i < end; ++i)
            values[i] = std::nan("");
    }
    for (int32_t i = count / 20 * 12; i < count / 20 * 13; ++i) values[i] = std::nan("");
}
