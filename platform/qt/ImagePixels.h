// Writes lines of one opaque colour straight into the pixels of a raster painter's image (a QImage
// or a widget's backing store), many times faster than Qt fills or strokes them.
// It writes only the lines that Qt's one-pixel cosmetic pen with square caps paints as one or two
// runs of pixels, so that the picture stays exactly the one Qt would paint.
#ifndef SWEEPDEMO_PLATFORM_QT_IMAGEPIXELS_H
#define SWEEPDEMO_PLATFORM_QT_IMAGEPIXELS_H

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <optional>
#include <vector>

class QColor;
class QPainter;

class ImagePixels {
public:
    // The pixels under the painter, when lines in `color` may be written to them directly: a
    // raster engine on a 32-bit RGB image, device units that are whole pixels shifted by whole
    // pixels at most, no clip but the one the system sets (a widget's exposed region), source-over
    // at full opacity and an opaque colour. Otherwise none.
    static std::optional<ImagePixels> Of(const QPainter& painter, const QColor& color);

    // Lights the pixels of a line with both end points painted as the painter's one-pixel cosmetic
    // pen with square caps does, when that is one or two runs along its longer axis (see
    // QtStrokeRuns); false, with nothing painted, for any other line. The pixels inside the clip
    // are lit by Finish at the latest.
    bool Draw(const QLine& line);
    // Lights the pixels of the one-pixel-wide runs drawn so far.
    void Finish();

private:
    ImagePixels() = default;
    // Lights the pixels of the rectangle (in pixels) that lie inside the clip: a run along a row
    // at once, a run along a column in the column bits.
    void Fill(const QRect& rect);
    void Gather(const QRect& column);

    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QPoint m_offset;  // from painter units to pixels
    quint32 m_pixel = 0;
    std::vector<QRect> m_clip;  // in pixels, within the image
    QRect m_area;               // the clip's bounds
    // Where Qt strokes a line without cutting it first: one pixel inside the clip's bounds.
    QRect m_unclippedLines;
    // The runs along a column, as bits: the area cut into blocks sixteen pixels wide, each block
    // a word for each row, and the rows each block uses. A column's pixels lie a whole image row
    // apart: written one after another they crowd a few cache sets and are evicted before the
    // next column, which shares their cache lines, writes them again. Finish writes them row by
    // row instead.
    struct Rows {
        int top;
        int bottom;
    };
    std::vector<quint16> m_columnBits;  // [block][row], made for the first run
    std::vector<Rows> m_blockRows;
};

// True when a device unit is a pixel of a raster device, shifted by whole pixels at most: a
// one-unit rectangle then fills just the pixels a one-pixel line through it lights. Printers, PDF
// files, preview pages and scaled images get the lines themselves.
bool PaintsWholePixels(const QPainter& painter);

inline bool IsAxisParallel(const QLine& line) {
    return line.x1() == line.x2() || line.y1() == line.y2();
}

// The pixels Qt's one-pixel cosmetic pen with square caps (aliased, on the raster engine) lights
// for a line with both end points painted. A line along a row or column is one run. A line that
// steps one pixel sideways over its length of k = 1 to kLongestUnitStep pixels is a run on the row
// (or column) of the end point nearer the origin sideways, and the other end point's own pixel
// unless Qt's 16.16 fixed-point slope falls short of it. Both runs are empty for any other line.
// The tests hold this against the painter for every such line.
struct StrokeRuns {
    QRect first;
    QRect second;
};
constexpr int kLongestUnitStep = 4096;
StrokeRuns QtStrokeRuns(const QLine& line);

#endif
