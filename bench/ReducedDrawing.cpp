/*
 * Turns a list of recorded calls back into drawing on a surface. List order matters, because
 * colours, the selected object and the pen position carry over from one call to the next.
 */
#include "ReducedDrawing.h"

void Replay(const std::vector<DCCall>& calls, CDC& dc) {
    for (const DCCall& call : calls) {
        // There is no default case, so an operation added to DCCall::Op draws nothing here until
        // it gets its own.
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
                dc.TextOut(call.x, call.y, call.text.c_str(), static_cast<int>(call.text.size()));
                break;
            case DCCall::Op::SelectStockObject:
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
