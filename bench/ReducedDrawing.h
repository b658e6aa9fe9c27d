// The view's drawing of a trace as the Qt drawing surface receives it, with each long column
// already reduced to its first, extreme and last points: recorded once, so that the floor
// benchmark only has to replay it.
#ifndef SWEEPDEMO_BENCH_REDUCEDDRAWING_H
#define SWEEPDEMO_BENCH_REDUCEDDRAWING_H

#include <vector>

#include "RecordingDC.h"

class ReducedDrawingRecorder : public RecordingDC {
public:
    bool TakesColumnExtremes() const override { return true; }
};

// Makes the recorded calls again, in order, on `dc`.
void Replay(const std::vector<DCCall>& calls, CDC& dc);

#endif
