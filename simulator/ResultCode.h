// The codes the simulated instrument answers with. Zero is success, a positive code means the work
// was done with a caveat, a negative code means the call was refused and wrote no data.
#ifndef SWEEPDEMO_SIMULATOR_RESULTCODE_H
#define SWEEPDEMO_SIMULATOR_RESULTCODE_H

#include <cstdint>

namespace xemba_sim {

enum ResultCode : int32_t {
    kOk = 0,
    kSettingsIgnored = 1,  // Initialize done; some settings were ignored (the call log says which)
    kTruncated = 2,        // sweep done up to the caller's capacity, which was too small
    kInternalError = -1,
    kNotInitialized = -2,
    kNullPointer = -3,
    kBadFrequency = -4,  // not finite, outside 0 to 4.4 GHz, or start above stop
    kBadFftSize = -5,
    kTooManyPoints = -6,
    kBadCount = -7,    // capacity, averages, sample or point count out of range
    kBadSetting = -8,  // a front-end or generator setting the instrument does not have
    kNoTrackingGenerator = -9,
};

// A short English description of the code, for the call log.
const char* DescribeResult(int32_t code);

}  // namespace xemba_sim

#endif
