#include "ImagePixels.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The pixels from x1 to x2 (either order, both included) on row y, or with x and y swapped.
QRect Run(int x1, int x2, int y, bool transposed) {
    const int low = std::min(x1, x2);
    const int high = std::max(x1, x2);
    return transposed ? QRect(QPoint(y, low), QPoint(y, high))
                      : QRect(QPoint(low, y), QPoint(high, y));
}

}  // namespace

StrokeRuns QtStrokeRuns(const QLine& line) {
    if (line.y1() == line.y2()) return {Run(line.x1(), line.x2(), line.y1(), false), QRect()};
    if (line.x1() == line.x2()) return {Run(line.y1(), line.y2(), line.x1(), true), QRect()};
    // Along the longer axis ("major") as x, the shorter ("minor") as y.
    const bool transposed = std::abs(line.dy()) > std::abs(line.dx());
    QPoint a = transposed ? line.p1().transposed() : line.p1();
    QPoint b = transposed ? line.p2().transposed() : line.p2();
    if (b.y() < a.y()) std::swap(a, b);
    const int k = std::abs(b.x() - a.x());
    if (b.y() - a.y() != 1 || k > kLongestUnitStep) return {};
    // Qt steps the minor coordinate by the slope 1/k in 16.16 fixed point, truncated, from half a
    // step past a's pixel. Where the major coordinate falls as the minor one rises ("/"), the
    // truncation rounds towards b's row and the last step always reaches it; where both rise
    // ("\"), the sum reaches b's row at the last step only if the truncation lost no more than
    // half a step.
    const int step = 65536 / k;
    const bool bothRise = b.x() > a.x();
    const bool reachesB = !bothRise || 65536 % k <= step / 2;
    if (!reachesB) return {Run(a.x(), b.x(), a.y(), transposed), QRect()};
    const int beforeB = b.x() + (bothRise ? -1 : 1);
    return {Run(a.x(), beforeB, a.y(), transposed), Run(b.x(), b.x(), b.y(), transposed)};
}

bool PaintsWholePixels(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
    const QTransform transform = painter.deviceTransform();
    const auto wholePixels = [](double shift) {
        return shift == std::trunc(shift) && std::abs(shift) <= 1e6;
    };
    return transform.type() <= QTransform::TxTranslate && wholePixels(transform.dx()) &&
           wholePixels(transform.dy());
}

std::optional<ImagePixels> ImagePixels::Of(const QPainter& painter, const QColor& color) {
    if (!PaintsWholePixels(painter)) return std::nullopt;
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        default:
            return std::nullopt;
    }
    if (color.alpha() != 255 || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.hasClipping()) {
        return std::nullopt;
    }
    const QTransform transform = painter.deviceTransform();
    ImagePixels pixels;
    // An image painted on is never shared (a copy made meanwhile is a deep one): no copy here.
    pixels.m_bits = image.bits();
    pixels.m_stride = image.bytesPerLine();
    pixels.m_offset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    pixels.m_pixel = color.rgba();  // opaque: the same in all three formats
    // An empty system clip is none: the whole image.
    const QRegion system = engine->systemClip();
    const QRegion clip = system.isEmpty() ? QRegion(image.rect()) : system & image.rect();
    pixels.m_clip.assign(clip.begin(), clip.end());
    pixels.m_area = clip.boundingRect();
    pixels.m_unclippedLines = pixels.m_area.adjusted(1, 1, -1, -1);
    return pixels;
}

bool ImagePixels::Draw(const QLine& line) {
    const StrokeRuns runs = QtStrokeRuns(line);
    if (runs.first.isEmpty()) return false;
    // Qt cuts a line that leaves the clip before stroking it, which can move its pixels; the
    // runs along a row or column light the same pixels cut or not.
    const QRect first = runs.first.translated(m_offset);
    const QRect second = runs.second.translated(m_offset);
    if (!IsAxisParallel(line) && !m_unclippedLines.contains(first | second)) return false;
    Fill(first);
    if (!second.isEmpty()) Fill(second);
    return true;
}

void ImagePixels::Fill(const QRect& rect) {
    for (const QRect& clip : m_clip) {
        const QRect part = rect & clip;
        if (part.isEmpty()) continue;
        if (part.width() == 1) {
            Gather(part);
            continue;
        }
        uchar* row = m_bits + part.top() * m_stride + part.left() * qsizetype{4};
        for (int y = 0; y < part.height(); ++y, row += m_stride) {
            std::fill_n(reinterpret_cast<quint32*>(row), part.width(), m_pixel);
        }
    }
}

void ImagePixels::Gather(const QRect& column) {
    const int height = m_area.height();
    if (m_columnBits.empty()) {
        const int blocks = (m_area.width() + 15) / 16;
        m_columnBits.assign(static_cast<size_t>(blocks) * static_cast<size_t>(height), 0);
        m_blockRows.assign(static_cast<size_t>(blocks), Rows{height, -1});
    }
    const int x = column.left() - m_area.left();
    const auto block = static_cast<size_t>(x / 16);
    const auto bit = static_cast<quint16>(1u << (x % 16));
    Rows& rows = m_blockRows[block];
    const int top = column.top() - m_area.top();
    const int bottom = column.bottom() - m_area.top();
    rows = {std::min(rows.top, top), std::max(rows.bottom, bottom)};
    quint16* words = m_columnBits.data() + block * static_cast<size_t>(height);
    // Eight words at a time: the compiler does not vectorise this loop at every optimisation level.
    using Words = quint16 __attribute__((vector_size(16)));
    const Words bits = Words{} + bit;
    int y = top;
    for (; y + 8 <= bottom + 1; y += 8) {
        Words w;
        std::memcpy(&w, words + y, sizeof w);
        w |= bits;
        std::memcpy(words + y, &w, sizeof w);
    }
    for (; y <= bottom; ++y) words[y] |= bit;
}

void ImagePixels::Finish() {
    const int height = m_area.height();
    for (size_t block = 0; block < m_blockRows.size(); ++block) {
        const quint16* words = m_columnBits.data() + block * static_cast<size_t>(height);
        const int left = m_area.left() + static_cast<int>(block) * 16;
        for (int y = m_blockRows[block].top; y <= m_blockRows[block].bottom; ++y) {
            auto* row = reinterpret_cast<quint32*>(m_bits + (m_area.top() + y) * m_stride) + left;
            for (unsigned lit = words[y]; lit != 0; lit &= lit - 1) {
                row[std::countr_zero(lit)] = m_pixel;
            }
        }
    }
    m_columnBits.clear();
    m_blockRows.clear();
}
