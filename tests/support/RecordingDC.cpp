/*
 * Turns each drawing call into a DCCall appended to one vector, which is the only record of what
 * was drawn. Log, CallsOf and Replay read that vector and keep its order. The two colour setters
 * also remember the current colour, so that a caller gets the previous one back and can restore
 * it, as with a real device context.
 */
#include "RecordingDC.h"

#include <cstdio>

namespace {

std::string Color(COLORREF c) {
    // With components up to 255 the longest text, "RGB(255, 255, 255)", takes 18 characters and
    // its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

std::string Point(int x, int y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

}  // namespace

// Prints only the fields its operation uses. A fill at x 10, y 20, 30 wide and 5 high in red gives
// "FillSolidRect(10, 20, 30, 5, RGB(255, 0, 0))".
std::string DCCall::ToString() const {
    switch (op) {
        case Op::FillSolidRect:
            return "FillSolidRect(" + Point(x, y) + ", " + Point(cx, cy) + ", " + Color(color) +
                   ")";
        case Op::SetTextColor:
            return "SetTextColor(" + Color(color) + ")";
        case Op::SetBkColor:
            return "SetBkColor(" + Color(color) + ")";
        case Op::TextOut:
            return "TextOut(" + Point(x, y) + ", \"" + text + "\")";
        case Op::SelectStockObject:
            return "SelectStockObject(" + std::to_string(object) + ")";
        case Op::MoveTo:
            return "MoveTo(" + Point(x, y) + ")";
        case Op::LineTo:
            return "LineTo(" + Point(x, y) + ")";
    }
    // Reached only if `op` holds a value that is none of the enumerators.
    return "?";
}

void RecordingDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Fields not named here keep the defaults of DCCall, so unused ones are 0 or empty in the log.
    m_calls.push_back(
        {.op = DCCall::Op::FillSolidRect, .x = x, .y = y, .cx = cx, .cy = cy, .color = color});
}

COLORREF RecordingDC::SetTextColor(COLORREF color) {
    m_calls.push_back({.op = DCCall::Op::SetTextColor, .color = color});
    // Before the first call this is the black that m_textColor starts with.
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

COLORREF RecordingDC::SetBkColor(COLORREF color) {
    m_calls.push_back({.op = DCCall::Op::SetBkColor, .color = color});
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

bool RecordingDC::TextOut(int x, int y, const char* text, int count) {
    // Refused before anything is logged, so a failed call leaves no entry. A count of 0 is
    // accepted and logs an empty text.
    if (text == nullptr || count < 0) return false;
    // Copies exactly `count` bytes: the text needs no terminator, but that many bytes must be
    // readable.
    m_calls.push_back({.op = DCCall::Op::TextOut,
                       .x = x,
                       .y = y,
                       .text = std::string(text, static_cast<size_t>(count))});
    return true;
}

void RecordingDC::SelectStockObject(StockObject object) {
    m_calls.push_back({.op = DCCall::Op::SelectStockObject, .object = object});
}

void RecordingDC::MoveTo(int x, int y) {
    m_calls.push_back({.op = DCCall::Op::MoveTo, .x = x, .y = y});
}

bool RecordingDC::LineTo(int x, int y) {
    m_calls.push_back({.op = DCCall::Op::LineTo, .x = x, .y = y});
    return true;
}

std::vector<std::string> RecordingDC::Log() const {
    std::vector<std::string> log;
    log.reserve(m_calls.size());
    for (const DCCall& call : m_calls) log.push_back(call.ToString());
    return log;
}

std::vector<DCCall> RecordingDC::CallsOf(DCCall::Op op) const {
    std::vector<DCCall> calls;
    for (const DCCall& call : m_calls) {
        if (call.op == op) calls.push_back(call);
    }
    return calls;
}

// `calls` must not be the log of `dc` itself, since every replayed call would append to the vector
// being walked. Return values are dropped, so a call that `dc` refuses goes unnoticed here.
void Replay(const std::vector<DCCall>& calls, CDC& dc) {
    for (const DCCall& call : calls) {
        switch (call.op) {
            case DCCall::Op::FillSolidRect:
                dc.FillSolidRect(call.x, call.y, call.cx, call.cy, call.color);
                break;
            case DCCall::Op::SetTextColor:
                dc.SetTextColor(call.color);
                break;
            case DCCall::Op::SetBkColor:
                dc.SetBkColor(call.color);
                break;
            case DCCall::Op::TextOut:
                // The stored size is passed on, so a null byte inside the text does not cut it
                // short.
                dc.TextOut(call.x, call.y, call.text.c_str(), static_cast<int>(call.text.size()));
                break;
            case DCCall::Op::SelectStockObject:
                // The log keeps the object as a plain int, hence the cast back.
                dc.SelectStockObject(static_cast<StockObject>(call.object));
                break;
            case DCCall::Op::MoveTo:
                dc.MoveTo(call.x, call.y);
                break;
            case DCCall::Op::LineTo:
                dc.LineTo(call.x, call.y);
                break;
        }
    }
}
