// The Qt drawing surface batches lines and writes those it can straight into the image's pixels;
// over many random paths it must paint exactly what drawing every line on its own paints.
#include <gtest/gtest.h>

#include <QPainter>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EveryLineDC.h"
#include "PixelImage.h"
#include "QtDC.h"

namespace {

void ExpectSamePixels(const std::function<void(CDC&)>& draw, const std::string& what) {
    QImage batched = GreyImage(660, 500);
    QImage everyLine = GreyImage(660, 500);
    {
        QPainter painter(&batched);
        QtDC dc(painter);
        draw(dc);
    }
    {
        QPainter painter(&everyLine);
        EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
        draw(dc);
    }
    ASSERT_TRUE(batched == everyLine) << what << ": " << FirstDifference(batched, everyLine);
}

TEST(QtDCPaths, RandomPathsPaintAsEveryLineWould) {
    // Back and forth in a few columns, with pen lifts: far more than a trace ever does.
    std::mt19937_64 random(99);
    for (int path = 0; path < 3000; ++path) {
        const int columns = 1 + static_cast<int>(random() % 6);
        const int rows = 1 + static_cast<int>(random() % 40);
        const int steps = 1 + static_cast<int>(random() % 60);
        std::vector<std::array<int, 3>> ops;  // move?, x, y
        for (int s = 0; s < steps; ++s) {
            ops.push_back({random() % 8 == 0 ? 1 : 0, 100 + static_cast<int>(random() % columns),
                           100 + static_cast<int>(random() % rows)});
        }
        ExpectSamePixels(
            [&](CDC& dc) {
                dc.MoveTo(100, 100);
                for (const auto& op : ops) {
                    if (op[0]) {
                        dc.MoveTo(op[1], op[2]);
                    } else {
                        dc.LineTo(op[1], op[2]);
                    }
                }
            },
            "path " + std::to_string(path));
    }
}

}  // namespace
