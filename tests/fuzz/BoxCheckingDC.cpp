/*
 * Checks the coordinates of fills, texts, pen moves and lines against the plot limits, then hands
 * each call to an inner surface if there is one. Without one, the checks still run and the calls
 * return fixed values.
 */
#include "BoxCheckingDC.h"

#include "FuzzCheck.h"
#include "TraceGeometry.h"

namespace {

// The box edges count as inside, so a line may run along the frame itself.
bool InBox(int x, int y) {
    return x >= plot::kBoxLeft && x <= plot::kBoxRight && y >= plot::kBoxTop &&
           y <= plot::kBoxBottom;
}

}  // namespace

void BoxCheckingDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    FUZZ_CHECK(x >= 0 && y >= 0 && cx >= 0 && cy >= 0);
    // The far edges are exclusive: a fill from x 0 with the full picture width just passes.
    FUZZ_CHECK(x + cx <= plot::kPictureWidth && y + cy <= plot::kPictureHeight);
    if (m_inner != nullptr) m_inner->FillSolidRect(x, y, cx, cy, color);
}

COLORREF BoxCheckingDC::SetTextColor(COLORREF color) {
    return m_inner != nullptr ? m_inner->SetTextColor(color) : 0;
}

COLORREF BoxCheckingDC::SetBkColor(COLORREF color) {
    return m_inner != nullptr ? m_inner->SetBkColor(color) : 0;
}

bool BoxCheckingDC::TextOut(int x, int y, const char* text, int count) {
    FUZZ_CHECK(text != nullptr && count >= 0);
    // Only the starting point is checked, so a text may run past the right edge.
    FUZZ_CHECK(x >= 0 && x < plot::kPictureWidth && y >= 0 && y < plot::kPictureHeight);
    // Touch every byte claimed, so a short buffer shows up under AddressSanitizer.
    volatile char last = count > 0 ? text[count - 1] : '\0';
    static_cast<void>(last);
    return m_inner != nullptr ? m_inner->TextOut(x, y, text, count) : true;
}

void BoxCheckingDC::SelectStockObject(StockObject object) {
    if (m_inner != nullptr) m_inner->SelectStockObject(object);
}

void BoxCheckingDC::MoveTo(int x, int y) {
    FUZZ_CHECK(InBox(x, y));
    if (m_inner != nullptr) m_inner->MoveTo(x, y);
}

bool BoxCheckingDC::LineTo(int x, int y) {
    FUZZ_CHECK(InBox(x, y));
    // Counted before forwarding, so the total doesn't depend on an inner surface or its result.
    ++m_lines;
    return m_inner != nullptr ? m_inner->LineTo(x, y) : true;
}
