// The three fills on any I/Q packet and any decimation the document can hold: raw copies the
// samples exactly, FM and AM give finite values within their physical ranges.
#include <array>
#include <cmath>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "IQDemodulation.h"

namespace {

constexpr int32_t kDecimations[] = {1, 2, 4, 8, 16};
// Half a turn per sample at the fastest rate, with room for the truncated constants.
constexpr double kFmLimitHz = 0.5 * 486111.1111 * 1.0000001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int32_t decimation = kDecimations[input.Below(5)];
    std::vector<int32_t> i(kIQPacketSamples);
    std::vector<int32_t> q(kIQPacketSamples);
    // The bytes fill the windows the fills read first, so short inputs still reach them.
    for (int32_t n = 2999; n < kIQPacketSamples && !input.Empty(); ++n) {
        i[n] = input.Int32();
        q[n] = input.Int32();
    }
    const IQSamples is(i.data(), kIQPacketSamples);
    const IQSamples qs(q.data(), kIQPacketSamples);
    std::array<double, kIQTracePoints> trace{};

    RawCopy(is, qs, IQTrace(trace));
    for (int32_t k = 0; k < kIQTracePoints / 2; ++k) {
        FUZZ_CHECK(trace[k] == i[3840 + k]);
        FUZZ_CHECK(trace[kIQTracePoints / 2 + k] == q[3840 + k]);
    }

    FmDemodulate(is, qs, decimation, IQTrace(trace));
    for (const double v : trace) {
        FUZZ_CHECK(std::isfinite(v));
        FUZZ_CHECK(std::abs(v) <= kFmLimitHz / decimation);
    }

    AmDemodulate(is, qs, IQTrace(trace));
    double sum = 0.0;
    for (const double v : trace) {
        FUZZ_CHECK(std::isfinite(v) && v >= 0.0);
        sum += v;
    }
    // Percent of the mean: 512 points sum to 512 x 100 %, or all are 0 for a silent window.
    FUZZ_CHECK(sum == 0.0 || std::abs(sum - 51200.0) < 1e-6);
    return 0;
}
