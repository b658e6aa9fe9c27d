#include "BandPassDevice.h"

#include <algorithm>
#include <cmath>

namespace xemba_sim {
namespace {

constexpr double kFloorDb = -300.0;

}  // namespace

BandPassDevice::BandPassDevice(double lowEdgeHz, double highEdgeHz, int32_t order,
                               double insertionLossDb)
    : lowEdgeHz_(lowEdgeHz),
      highEdgeHz_(highEdgeHz),
      order_(order),
      insertionLossDb_(insertionLossDb) {}

double BandPassDevice::ResponseDb(double frequencyHz) const {
    const double f = std::abs(frequencyHz);
    if (f == 0.0 && lowEdgeHz_ > 0.0) {
        return kFloorDb;  // a band-pass blocks DC
    }
    const double bandwidthHz = highEdgeHz_ - lowEdgeHz_;
    const double prototype =
        lowEdgeHz_ > 0.0 ? (f * f - lowEdgeHz_ * highEdgeHz_) / (f * bandwidthHz) : f / highEdgeHz_;
    const double rejection = std::pow(prototype * prototype, order_);
    return std::max(kFloorDb, -insertionLossDb_ - 10.0 * std::log10(1.0 + rejection));
}

}  // namespace xemba_sim
