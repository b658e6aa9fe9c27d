// The view's picture on a Qt raster surface must be exactly that of a line through every point,
// each line drawn on its own: on the surface as it is, which paints pixels and so gets each
// column's lit rows, and on one that says it does not, which gets the pen's lines along the trace
// that printers, PDF files, preview pages and recordings get.
#ifndef SWEEPDEMO_TESTS_VIEW_SAMEPIXELS_H
#define SWEEPDEMO_TESTS_VIEW_SAMEPIXELS_H

#include <gtest/gtest.h>

#include <QPainter>
#include <memory>
#include <string>

#include "EveryLineDC.h"
#include "EveryPointDrawing.h"
#include "PixelImage.h"
#include "QtDC.h"
#include "SweepDemoView.h"

// The Qt surface on a raster image, saying it does not paint pixels.
class PenPathDC : public QtDC {
public:
    using QtDC::QtDC;
    bool PaintsPixels() const override { return false; }
};

enum class ViewSurface { kPixels, kPen };

inline const char* SurfaceName(ViewSurface surface) {
    return surface == ViewSurface::kPixels ? "pixels" : "pen";
}

inline std::unique_ptr<QtDC> SurfaceOn(QPainter& painter, ViewSurface surface) {
    if (surface == ViewSurface::kPen) return std::make_unique<PenPathDC>(painter);
    return std::make_unique<QtDC>(painter);
}

constexpr ViewSurface kViewSurfaces[] = {ViewSurface::kPixels, ViewSurface::kPen};

// Paints the view once through the surface and once through every point, line by line.
inline void ExpectSamePixels(CSweepDemoView& view, const std::string& what,
                             ViewSurface surface = ViewSurface::kPixels) {
    QImage merged = GreyImage(660, 500);
    QImage everyPoint = GreyImage(660, 500);
    {
        QPainter painter(&merged);
        view.OnDraw(SurfaceOn(painter, surface).get());
    }
    {
        QPainter painter(&everyPoint);
        EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
        DrawEveryPoint(view, dc);
    }
    ASSERT_TRUE(merged == everyPoint)
        << what << " (" << SurfaceName(surface) << "): " << FirstDifference(merged, everyPoint);
}

#endif
