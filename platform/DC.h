// The drawing surface the view paints on, in device units (origin top left, y downward).
// Implemented with QPainter in platform/qt/ and by a recording DC in the tests.
#ifndef SWEEPDEMO_PLATFORM_DC_H
#define SWEEPDEMO_PLATFORM_DC_H

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 |
           static_cast<COLORREF>(b) << 16;
}
constexpr uint8_t GetRValue(COLORREF c) {
    return static_cast<uint8_t>(c);
}
constexpr uint8_t GetGValue(COLORREF c) {
    return static_cast<uint8_t>(c >> 8);
}
constexpr uint8_t GetBValue(COLORREF c) {
    return static_cast<uint8_t>(c >> 16);
}

enum StockObject { BLACK_PEN = 7 };

// Pixels left to right and top to bottom, both ends included; empty when right < left.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

class CDC {
public:
    virtual ~CDC() = default;

    virtual void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) = 0;
    // Both return the previous colour.
    virtual COLORREF SetTextColor(COLORREF color) = 0;
    virtual COLORREF SetBkColor(COLORREF color) = 0;
    // Draws the text with its top-left corner at (x, y), on an opaque background box.
    virtual bool TextOut(int x, int y, const char* text, int count) = 0;
    virtual void SelectStockObject(StockObject object) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current position to (x, y), which becomes the current position; the
    // start point is painted and the end point is not.
    virtual bool LineTo(int x, int y) = 0;

    // Whether a unit is one pixel of the surface, so that the pixels a line lights can be told
    // beforehand (LinePixels) and lines along a column light just the pixels between their ends.
    // Not so on a printer, a PDF file, a scaled page or a surface that paints nothing.
    virtual bool PaintsPixels() const { return false; }
    // On a surface that paints pixels: the pixels the line from (x1, y1) to (x2, y2) lights with
    // both end points painted, when they are one or two rectangles; otherwise both are empty.
    struct LineRects {
        PixelRect first;
        PixelRect second;
    };
    virtual LineRects LinePixels(int x1, int y1, int x2, int y2) const {
        (void)x1, (void)y1, (void)x2, (void)y2;
        return {};
    }
};

#endif
