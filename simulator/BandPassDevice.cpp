/*
 * Works out the filter's gain for one frequency at a time from values fixed at construction; no
 * call changes the object.
 */
#include "BandPassDevice.h"

#include <algorithm>
#include <cmath>

namespace xemba_sim {
namespace {

constexpr double kFloorDb = -300.0;

}  // namespace

BandPassDevice::BandPassDevice(double lowEdgeHz, double highEdgeHz, int32_t order,
                               double insertionLossDb)
    : m_lowEdgeHz(lowEdgeHz),
      m_highEdgeHz(highEdgeHz),
      m_order(order),
      m_insertionLossDb(insertionLossDb) {}

double BandPassDevice::ResponseDb(double frequencyHz) const {
    const double f = std::abs(frequencyHz);
    if (f == 0.0 && m_lowEdgeHz > 0.0) {
        return kFloorDb;  // a band-pass blocks DC
    }
    const double bandwidthHz = m_highEdgeHz - m_lowEdgeHz;
    const double prototype = m_lowEdgeHz > 0.0
                                 ? (f * f - m_lowEdgeHz * m_highEdgeHz) / (f * bandwidthHz)
                                 : f / m_highEdgeHz;
    // Squaring first drops the sign, so both edges land on 1: with edges at 100 and 400, f = 100
    // gives -1 and f = 400 gives 1, each 3.01 dB down before the insertion loss.
    const double rejection = std::pow(prototype * prototype, m_order);
    return std::max(kFloorDb, -m_insertionLossDb - 10.0 * std::log10(1.0 + rejection));
}

}  // namespace xemba_sim
