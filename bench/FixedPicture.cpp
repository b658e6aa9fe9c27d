/*
 * Copies the recorded calls, then adds a vertical line for each run of pure black pixels found
 * strictly inside the box.
 */
#include "FixedPicture.h"

#include <QImage>

#include "TraceGeometry.h"

FixedPicture::FixedPicture(const std::vector<DCCall>& frame, const QImage& picture)
    : m_calls(frame) {
    const auto lit = [&](int x, int y) { return picture.pixel(x, y) == qRgb(0, 0, 0); };
    for (int x = plot::kBoxLeft + 1; x < plot::kBoxRight; ++x) {
        for (int y = plot::kBoxTop + 1; y < plot::kBoxBottom; ++y) {
            if (!lit(x, y)) continue;
            const int top = y;
            while (y + 1 < plot::kBoxBottom && lit(x, y + 1)) ++y;
            m_calls.push_back({.op = DCCall::Op::MoveTo, .x = x, .y = top});
            // The end is one past the run: rows 10 to 12 become MoveTo 10, LineTo 13.
            m_calls.push_back({.op = DCCall::Op::LineTo, .x = x, .y = y + 1});
        }
    }
}
