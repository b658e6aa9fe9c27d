// A measurement document with the trace view attached, and a way to give the document any
// trace, valid or not, the way a measurement command leaves it.
#ifndef SWEEPDEMO_TESTS_VIEW_VIEWFIXTURE_H
#define SWEEPDEMO_TESTS_VIEW_VIEWFIXTURE_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "SweepDemoDoc.h"
#include "SweepDemoView.h"

struct ViewFixture {
    ViewFixture() { doc.AddView(&view); }
    ~ViewFixture() { doc.RemoveView(&view); }
    ViewFixture(const ViewFixture&) = delete;
    ViewFixture& operator=(const ViewFixture&) = delete;

    void SetTrace(const std::vector<double>& values, int32_t kind = TRACE_SPECTRUM) {
        doc.m_pTrace = std::make_unique<double[]>(std::max<size_t>(values.size(), 1));
        std::copy(values.begin(), values.end(), doc.m_pTrace.get());
        doc.m_nTracePoints = static_cast<int32_t>(values.size());
        doc.m_nTraceKind = kind;
        doc.m_bTraceValid = true;
    }

    CSweepDemoDoc doc;
    CSweepDemoView view;
};

#endif
