// Where a picture's axis gets its ticks: round values (1, 2 or 5 times a power of ten) that cut
// the axis's range into about six parts, their labels, and where a value lies along the axis.
#ifndef SWEEPDEMO_CLI_AXISTICKS_H
#define SWEEPDEMO_CLI_AXISTICKS_H

#include <string>
#include <vector>

// The step between ticks over `span`; 1 for a span that is not above 0.
double TickStep(double span);

// The multiples of the tick step from `low` to `high`, both included where they fall on one; a
// range of one value has that value as its one tick.
std::vector<double> TickValues(double low, double high);

// Where `value` lies from `low` (0) to `high` (1), reckoned in halves so that no range of finite
// values overflows.
double AxisFraction(double value, double low, double high);

// A tick's label: up to six significant digits, "0" for zero.
std::string TickLabel(double value);

#endif
