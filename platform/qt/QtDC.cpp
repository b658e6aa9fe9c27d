#include "QtDC.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "ImagePixels.h"

namespace {

#if defined(__x86_64__)
__attribute__((target("avx"))) void ZeroUpperVectorHalves() {
    _mm256_zeroupper();
}
const bool kHasAvx = __builtin_cpu_supports("avx");
#endif

// Qt's raster engine can return from its AVX fill and blend routines with the upper halves of
// the vector registers still dirty; the plain SSE code that follows (the view's loop over every
// point of a trace) then runs several times slower on some processors. Clearing them after each
// painter call costs a cycle.
void AfterPainting() {
#if defined(__x86_64__)
    if (kHasAvx) ZeroUpperVectorHalves();
#endif
}

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Draws the line with every pixel but its end one.
void DrawWithoutEndPixel(QPainter& painter, const QLine& line) {
    const QRect around = QRect(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1);
    const QRegion endPixel(QRect(line.p2(), QSize(1, 1)));
    painter.save();
    painter.setClipRegion(QRegion(around).subtracted(endPixel), Qt::IntersectClip);
    painter.drawLine(line);
    painter.restore();
}

}  // namespace

// Square caps paint both end pixels of a line; flat caps would leave out its bottom-most or
// right-most pixel whichever way it runs.
QPen StockBlackPen() {
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QtDC::QtDC(QPainter& painter)
    : m_painter(painter),
      m_pen(StockBlackPen()),
      m_textColor(RGB(0, 0, 0)),
      m_bkColor(RGB(255, 255, 255)) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_lines.MoveTo({0, 0});
}

QtDC::~QtDC() {
    Flush();
    m_painter.restore();
}

void QtDC::Flush() {
    m_lines.EndRun();
    if (m_lines.Empty()) return;
    const std::vector<QLine>& closed = m_lines.ClosedLines();
    if (std::optional<ImagePixels> pixels = ImagePixels::Of(m_painter, m_pen.color())) {
        // The spans of a trace's columns and the lines joining them are most of its lines.
        m_slanted.clear();
        for (const QLine& line : closed) {
            if (!pixels->Draw(line)) m_slanted.push_back(line);
        }
        pixels->Finish();
        m_painter.setPen(m_pen);
        m_painter.drawLines(m_slanted.data(), static_cast<int>(m_slanted.size()));
    } else if (PaintsWholePixels(m_painter)) {
        // The raster engine fills a batch of rectangles in one call, many times faster than it
        // strokes as many lines.
        m_spans.clear();
        m_slanted.clear();
        for (const QLine& line : closed) {
            if (IsAxisParallel(line)) {
                m_spans.push_back(QtStrokeRuns(line).first);
            } else {
                m_slanted.push_back(line);
            }
        }
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_pen.color());
        m_painter.drawRects(m_spans.data(), static_cast<int>(m_spans.size()));
        m_painter.setPen(m_pen);
        m_painter.drawLines(m_slanted.data(), static_cast<int>(m_slanted.size()));
    } else {
        m_painter.setPen(m_pen);
        m_painter.drawLines(closed.data(), static_cast<int>(closed.size()));
    }
    for (const QLine& line : m_lines.OpenEndedLines()) DrawWithoutEndPixel(m_painter, line);
    m_lines.Clear();
    AfterPainting();
}

void QtDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    Flush();
    m_painter.fillRect(QRect(x, y, cx, cy), ToQColor(color));
    AfterPainting();
}

COLORREF QtDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

COLORREF QtDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

bool QtDC::TextOut(int x, int y, const char* text, int count) {
    if (text == nullptr || count < 0) return false;
    Flush();
    const QString string = QString::fromUtf8(text, count);
    const QFontMetrics metrics = m_painter.fontMetrics();
    m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()),
                       ToQColor(m_bkColor));
    m_painter.setPen(ToQColor(m_textColor));
    m_painter.drawText(QPoint(x, y + metrics.ascent()), string);
    AfterPainting();
    return true;
}

void QtDC::SelectStockObject(StockObject object) {
    if (object != BLACK_PEN) return;
    Flush();
    m_pen = StockBlackPen();
}

void QtDC::MoveTo(int x, int y) {
    m_lines.MoveTo({x, y});
}

bool QtDC::LineTo(int x, int y) {
    m_lines.LineTo({x, y});
    return true;
}

bool QtDC::PaintsPixels() const {
    return PaintsWholePixels(m_painter);
}

CDC::LineRects QtDC::LinePixels(int x1, int y1, int x2, int y2) const {
    const auto toPixels = [](const QRect& rect) {
        if (rect.isEmpty()) return PixelRect{};
        return PixelRect{rect.left(), rect.top(), rect.right(), rect.bottom()};
    };
    const StrokeRuns runs = QtStrokeRuns(QLine(x1, y1, x2, y2));
    return {toPixels(runs.first), toPixels(runs.second)};
}
