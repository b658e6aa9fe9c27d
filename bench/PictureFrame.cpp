/*
 * Draws the surroundings of a trace through a QtDC on the caller's painter. The white fill comes
 * first because it would cover whatever was painted before it.
 */
#include "PictureFrame.h"

#include <QPainter>

#include "Format.h"
#include "QtDC.h"
#include "TraceKind.h"
#include "TraceKindTable.h"

void DrawPictureFrame(QPainter& painter, const std::string& status, const TraceExtremes& extremes) {
    QtDC dc(painter);
    dc.FillSolidRect(0, 0, plot::kPictureWidth, plot::kPictureHeight, RGB(255, 255, 255));
    dc.TextOut(10, 10, status.c_str(), static_cast<int>(status.size()));
    dc.MoveTo(plot::kBoxLeft, plot::kBoxTop);
    dc.LineTo(plot::kBoxRight, plot::kBoxTop);
    dc.LineTo(plot::kBoxRight, plot::kBoxBottom);
    dc.LineTo(plot::kBoxLeft, plot::kBoxBottom);
    dc.LineTo(plot::kBoxLeft, plot::kBoxTop);
    // The label's wording comes from the spectrum kind's format, which takes the minimum before
    // the maximum.
    const std::string label =
        Format(TraceKindOf(TRACE_SPECTRUM).labelFormat, extremes.min, extremes.max);
    dc.TextOut(10, 40, label.c_str(), static_cast<int>(label.size()));
}
