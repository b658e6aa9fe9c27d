/*
 * Turns a result code into a fixed English phrase with a single switch. The phrases are string
 * literals, so the caller may keep the pointer and must not free it.
 */
#include "ResultCode.h"

namespace xemba_sim {

const char* DescribeResult(int32_t code) {
    switch (code) {
        case kOk:
            return "ok";
        case kSettingsIgnored:
            return "some settings ignored";
        case kTruncated:
            return "truncated to the capacity";
        case kInternalError:
            return "internal error";
        case kNotInitialized:
            return "not initialized";
        case kNullPointer:
            return "null pointer";
        case kBadFrequency:
            return "bad frequency";
        case kBadFftSize:
            return "bad FFT size";
        case kTooManyPoints:
            return "too many points";
        case kBadCount:
            return "count out of range";
        case kBadSetting:
            return "bad instrument setting";
        case kNoTrackingGenerator:
            return "no tracking generator";
        // The parameter is a plain int32_t, so a number outside the enumeration, such as 7, ends
        // here; no input yields null.
        default:
            return "unknown code";
    }
}

}  // namespace xemba_sim
