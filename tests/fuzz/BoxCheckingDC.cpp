#include "BoxCheckingDC.h"

#include "FuzzCheck.h"
#include "TraceGeometry.h"

namespace {

bool InBox(int x, int y) {
    return x >= plot::kBoxLeft && x <= plot::kBoxRight && y >= plot::kBoxTop &&
           y <= plot::kBoxBottom;
}

}  // namespace

void BoxCheckingDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    FUZZ_CHECK(x >= 0 && y >= 0 && cx >= 0 && cy >= 0);
    FUZZ_CHECK(x + cx <= plot::kPictureWidth && y + cy <= plot::kPictureHeight);
    if (inner_ != nullptr) inner_->FillSolidRect(x, y, cx, cy, color);
}

COLORREF BoxCheckingDC::SetTextColor(COLORREF color) {
    return inner_ != nullptr ? inner_->SetTextColor(color) : 0;
}

COLORREF BoxCheckingDC::SetBkColor(COLORREF color) {
    return inner_ != nullptr ? inner_->SetBkColor(color) : 0;
}

bool BoxCheckingDC::TextOut(int x, int y, const char* text, int count) {
    FUZZ_CHECK(text != nullptr && count >= 0);
    FUZZ_CHECK(x >= 0 && x < plot::kPictureWidth && y >= 0 && y < plot::kPictureHeight);
    // Touch every byte claimed, so a short buffer shows up under AddressSanitizer.
    volatile char last = count > 0 ? text[count - 1] : '\0';
    static_cast<void>(last);
    return inner_ != nullptr ? inner_->TextOut(x, y, text, count) : true;
}

void BoxCheckingDC::SelectStockObject(StockObject object) {
    if (inner_ != nullptr) inner_->SelectStockObject(object);
}

void BoxCheckingDC::MoveTo(int x, int y) {
    FUZZ_CHECK(InBox(x, y));
    if (inner_ != nullptr) inner_->MoveTo(x, y);
}

bool BoxCheckingDC::LineTo(int x, int y) {
    FUZZ_CHECK(InBox(x, y));
    ++lines_;
    return inner_ != nullptr ? inner_->LineTo(x, y) : true;
}
