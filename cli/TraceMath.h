// Arithmetic over repeated sweeps: the power average in linear units, and each point's extremes.
#ifndef SWEEPDEMO_CLI_TRACEMATH_H
#define SWEEPDEMO_CLI_TRACEMATH_H

#include <span>
#include <vector>

// The mean of the sweeps' powers, 10^(level / 10), given back in the levels' unit (dBm or dB).
class PowerAverage {
public:
    // Every sweep added holds as many points as the first.
    void Add(std::span<const double> levels);
    std::vector<double> Levels() const;

private:
    std::vector<double> m_sum;
    int m_count = 0;
};

// Keeps in `hold` each point's highest (or lowest) finite level of those seen; a point that has
// seen none yet holds NaN. A NaN or an infinite level never enters a hold.
void HoldExtremes(std::vector<double>& hold, std::span<const double> levels, bool highest);

#endif
