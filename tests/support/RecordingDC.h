// A drawing surface that paints nothing and logs every call with its coordinates, texts and
// colours, in order, so that tests can compare what a view drew with exact expectations.
#ifndef SWEEPDEMO_TESTS_RECORDINGDC_H
#define SWEEPDEMO_TESTS_RECORDINGDC_H

#include <string>
#include <vector>

#include "DC.h"

struct DCCall {
    enum class Op {
        FillSolidRect,
        SetTextColor,
        SetBkColor,
        TextOut,
        SelectStockObject,
        MoveTo,
        LineTo
    };
    Op op;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    COLORREF color = 0;
    std::string text = {};
    int object = 0;

    // One readable line per call, e.g. "LineTo(167, 80)" or "TextOut(10, 40, \"...\")".
    std::string ToString() const;
};

class RecordingDC : public CDC {
public:
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    bool TextOut(int x, int y, const char* text, int count) override;
    void SelectStockObject(StockObject object) override;
    void MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;

    const std::vector<DCCall>& Calls() const { return m_calls; }
    // Every call as its ToString line.
    std::vector<std::string> Log() const;
    // Only the calls of one kind.
    std::vector<DCCall> CallsOf(DCCall::Op op) const;

private:
    std::vector<DCCall> m_calls;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
};

// Makes the recorded calls again, in order, on `dc`.
void Replay(const std::vector<DCCall>& calls, CDC& dc);

#endif
