// The floor's picture: drawn without reading the trace or reducing anything. It is the view's
// fill, texts and frame box, and then each run of lit pixels in a column of the trace's picture
// as one vertical line; those pixels are the ones a line through every point lights.
#ifndef SWEEPDEMO_BENCH_FIXEDPICTURE_H
#define SWEEPDEMO_BENCH_FIXEDPICTURE_H

#include <vector>

#include "RecordingDC.h"

class QImage;

class FixedPicture {
public:
    // `frame`: the calls that draw the picture around the trace; `picture`: the whole picture.
    FixedPicture(const std::vector<DCCall>& frame, const QImage& picture);

    void Draw(CDC& dc) const { Replay(m_calls, dc); }

private:
    std::vector<DCCall> m_calls;
};

#endif
