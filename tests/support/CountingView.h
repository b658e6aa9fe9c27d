// A view that only counts the document's redraw requests.
#ifndef SWEEPDEMO_TESTS_COUNTINGVIEW_H
#define SWEEPDEMO_TESTS_COUNTINGVIEW_H

#include "View.h"

class CountingView : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, long, void*) override { ++redraws; }
    int redraws = 0;
};

#endif
