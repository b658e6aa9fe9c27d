// A measurement document with the trace view attached, and a way to give the document any
// trace, valid or not, the way a measurement command leaves it.
#ifndef SWEEPDEMO_TESTS_VIEWFIXTURE_H
#define SWEEPDEMO_TESTS_VIEWFIXTURE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "SweepDemoDoc.h"
#include "SweepDemoView.h"

struct ViewFixture {
    ViewFixture() { doc.AddView(&view); }
    ~ViewFixture() { doc.RemoveView(&view); }
    ViewFixture(const ViewFixture&) = delete;
    ViewFixture& operator=(const ViewFixture&) = delete;

    void SetTrace(const std::vector<double>& values, int32_t kind = TRACE_SPECTRUM) {
        const auto count = static_cast<int32_t>(values.size());
        std::copy(values.begin(), values.end(), doc.BeginTrace(count));
        doc.CompleteTrace(count);
        doc.m_nTraceKind = kind;
    }

    CSweepDemoDoc doc;
    CSweepDemoView view;
};

#endif
