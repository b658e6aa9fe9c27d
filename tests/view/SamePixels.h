// The view's picture on the Qt drawing surface must be exactly that of a line through every point,
// each line drawn on its own.
#ifndef SWEEPDEMO_TESTS_VIEW_SAMEPIXELS_H
#define SWEEPDEMO_TESTS_VIEW_SAMEPIXELS_H

#include <gtest/gtest.h>

#include <QPainter>
#include <string>

#include "EveryLineDC.h"
#include "EveryPointDrawing.h"
#include "PixelImage.h"
#include "QtDC.h"
#include "SweepDemoView.h"

// Paints the view once through the Qt surface and once through every point, line by line.
inline void ExpectSamePixels(CSweepDemoView& view, const std::string& what) {
    QImage merged = GreyImage(660, 500);
    QImage everyPoint = GreyImage(660, 500);
    {
        QPainter painter(&merged);
        QtDC dc(painter);
        view.OnDraw(&dc);
    }
    {
        QPainter painter(&everyPoint);
        EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
        DrawEveryPoint(view, dc);
    }
    ASSERT_TRUE(merged == everyPoint) << what << ": " << FirstDifference(merged, everyPoint);
}

#endif
