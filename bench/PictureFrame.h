// What the baselines draw around the trace, as the view draws it: the white picture, the status
// line, the frame box and the label of the extremes.
#ifndef SWEEPDEMO_BENCH_PICTUREFRAME_H
#define SWEEPDEMO_BENCH_PICTUREFRAME_H

#include <string>

#include "TraceGeometry.h"

class QPainter;

void DrawPictureFrame(QPainter& painter, const std::string& status, const TraceExtremes& extremes);

#endif
