#include "TraceSummary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A column cut by more pen lifts keeps none of its runs from the pass over the trace; it is
// scanned again once the rows are known. The runs kept meanwhile take 40 MB at the very most.
constexpr size_t kMostRunsKept = 2048;

int16_t Row(int y) {
    return static_cast<int16_t>(y);  // within the plot's rows
}

// The rows a column lights, one bit each.
class ColumnRows {
public:
    void Clear() { m_bits.fill(0); }
    // top <= bottom, both within the plot.
    void Light(int top, int bottom) {
        const int from = top - kTopRow;
        const int to = bottom - kTopRow;
        for (int word = from / 64; word <= to / 64; ++word) {
            const int low = std::max(from - word * 64, 0);
            const int high = std::min(to - word * 64, 63);
            m_bits[static_cast<size_t>(word)] |=
                (~uint64_t{0} >> (63 - high)) & (~uint64_t{0} << low);
        }
    }
    bool Lit(int row) const {
        const int k = row - kTopRow;
        return (m_bits[static_cast<size_t>(k / 64)] >> (k % 64) & 1) != 0;
    }
    void AppendSpans(std::vector<RowSpan>& spans) const {
        for (int k = 0; k < kRows;) {
            const int top = Next(k, 0);
            if (top >= kRows) return;
            k = Next(top, ~uint64_t{0});
            spans.push_back({Row(top + kTopRow), Row(k - 1 + kTopRow)});
        }
    }

private:
    static constexpr int kTopRow = plot::kPlotTop;
    static constexpr int kRows = plot::kPlotBottom - plot::kPlotTop + 1;

    // The first row from k on whose bit differs from those of `flip` (all clear or all set).
    int Next(int k, uint64_t flip) const {
        while (k < kRows) {
            const uint64_t word = (m_bits[static_cast<size_t>(k / 64)] ^ flip) >> (k % 64);
            if (word != 0) return std::min(k + std::countr_zero(word), kRows);
            k = (k / 64 + 1) * 64;
        }
        return kRows;
    }

    std::array<uint64_t, (kRows + 63) / 64> m_bits{};
};

// Whether the last point's row of a run that ends where the pen lifts is lit: the points that end
// the run on that row light nothing (their lines have no length, and the last one's end is not
// painted), so it is lit only when a point before them lies on it too. Called only where that
// row is one of the run's extreme rows, which lie between the points' rows.
bool EndRowLit(const double* values, const ValueRun& run, const TraceGeometry& geometry) {
    const int endRow = geometry.Y(run.last);
    int32_t onEndRow = run.end - 1;
    while (onEndRow > run.begin && geometry.Y(values[onEndRow - 1]) == endRow) --onEndRow;
    for (int32_t i = run.begin; i < onEndRow; ++i) {
        if (geometry.Y(values[i]) == endRow) return true;
    }
    return false;
}

// Lights the rows of the run's lines. A run that leaves the column lights every row from its
// top to its bottom point: the line leaving starts on its last point. One that ends where the pen
// lifts lights them too, but for its last point's row when that is one of its extreme rows: that
// one is left to `undecided`, to be settled after the column's other runs. Whether every row from
// its top to its bottom point is lit now.
bool LightRun(const ValueRun& run, bool leaves, const TraceGeometry& geometry, ColumnRows& rows,
              std::vector<const ValueRun*>& undecided) {
    const int top = geometry.Y(run.high);
    const int bottom = geometry.Y(run.low);
    if (leaves) {
        rows.Light(top, bottom);
        return true;
    }
    if (top == bottom) return rows.Lit(top);  // lines without length
    const int endRow = geometry.Y(run.last);
    if (endRow != top && endRow != bottom) {
        rows.Light(top, bottom);
        return true;
    }
    rows.Light(endRow == top ? top + 1 : top, endRow == bottom ? bottom - 1 : bottom);
    if (rows.Lit(endRow)) return true;
    undecided.push_back(&run);
    return false;
}

// Values every one of which lies on a row lit already, from the runs whose rows are all lit: a
// run within them lights nothing new, and is passed over without working out its rows.
class LitValues {
public:
    bool Hold(const ValueRun& run) const { return run.low >= m_low && run.high <= m_high; }
    // Every row of the run's values is lit.
    void Add(const ValueRun& run) {
        if (m_low > m_high) {
            m_low = run.low;
            m_high = run.high;
        } else if (run.low <= m_high && run.high >= m_low) {
            m_low = std::min(m_low, run.low);
            m_high = std::max(m_high, run.high);
        }
    }

private:
    double m_low = kInf;
    double m_high = -kInf;
};

// The first zero: of equal extremes the first is kept, and only a zero's sign tells them apart.
double FirstZero(const double* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (values[i] == 0.0) return values[i];
    }
    return 0.0;
}

TraceExtremes Extremes(const double* values, int32_t count, double low, double high) {
    if (!(low <= high)) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, false};
    }
    if (low == 0.0) low = FirstZero(values, count);
    if (high == 0.0) high = FirstZero(values, count);
    return {low, high, true};
}

// A shorter trace is summarized on the painting thread alone: waking the others would cost more
// than they save. Measured with view_bench's first paints of smooth and noisy traces coming from
// memory, on one thread and on eight: at half a million points one thread is the faster by a
// quarter, at a million the two are even, and from a million and a half points on the eight win.
constexpr int32_t kLeastPointsShared = 1 << 20;
// Shares of at least this many points, and more of them than threads, so that a thread the system
// wakes late, or holds back, leaves most of its work to the others.
constexpr int32_t kLeastPointsOfAShare = 1 << 15;
constexpr int kSharesPerThread = 4;

}  // namespace

int TraceShares(int32_t count, ScanWorkers& workers) {
    if (count < kLeastPointsShared) return 1;
    return std::min(count / kLeastPointsOfAShare, workers.Threads() * kSharesPerThread);
}

namespace {

// Splits the points into shares of whole columns, left to right.
void Divide(int32_t count, const TraceGeometry& layout, ScanWorkers& workers,
            std::vector<SummaryRoom::Share>& shares) {
    const int wanted = TraceShares(count, workers);
    shares.resize(static_cast<size_t>(wanted));
    int32_t begin = 0;
    for (int k = 0; k < wanted; ++k) {
        const auto cut = static_cast<int32_t>(static_cast<int64_t>(count) * (k + 1) / wanted);
        // Up to the end of the column that holds the point before the cut.
        const int32_t end = k + 1 == wanted ? count : layout.FirstPointRightOf(layout.X(cut - 1));
        shares[static_cast<size_t>(k)].begin = begin;
        shares[static_cast<size_t>(k)].end = std::max(begin, end);
        begin = std::max(begin, end);
    }
}

// The pass over a share's values: its columns' runs and extremes.
void ScanShare(const double* values, const TraceGeometry& layout, ScanKernel kernel,
               SummaryRoom::Share& share) {
    std::vector<SummaryRoom::ScannedColumn>& scanned = share.scanned;
    std::vector<ValueRun>& runs = share.runs;
    scanned.clear();
    runs.clear();
    double low = kInf;
    double high = -kInf;
    bool likelyGaps = false;
    for (int32_t begin = share.begin; begin < share.end;) {
        const int x = layout.X(begin);
        const int32_t end = layout.FirstPointRightOf(x);
        const size_t firstRun = runs.size();
        const ColumnScan scan = ScanColumn(values, begin, end, kernel, runs, likelyGaps);
        likelyGaps =
            runs.size() - firstRun != 1 || runs.back().begin != begin || runs.back().end != end;
        const bool scanAgain = runs.size() - firstRun > kMostRunsKept;
        if (scanAgain) runs.resize(firstRun);
        low = scan.low < low ? scan.low : low;
        high = scan.high > high ? scan.high : high;
        scanned.push_back({x, begin, end, scan.firstFinite, firstRun, runs.size(), scanAgain});
        begin = end;
    }
    share.low = low;
    share.high = high;
}

// The rows a share's columns light, now that the extremes are known.
void SummarizeShare(const double* values, int32_t count, const TraceGeometry& geometry,
                    ScanKernel kernel, SummaryRoom::Share& share) {
    share.columns.clear();
    share.spans.clear();
    ColumnRows rows;
    std::vector<const ValueRun*>& undecided = share.undecided;
    std::vector<ValueRun>& again = share.again;
    for (const SummaryRoom::ScannedColumn& column : share.scanned) {
        const bool anyFinite = column.firstFinite < column.end;
        const bool lastFinite = std::isfinite(values[column.end - 1]);
        const bool leaves = lastFinite && column.end < count && std::isfinite(values[column.end]);
        const bool enters = anyFinite && column.firstFinite == column.begin && column.begin > 0 &&
                            std::isfinite(values[column.begin - 1]);
        const ValueRun* first = share.runs.data() + column.firstRun;
        const ValueRun* last = share.runs.data() + column.endRun;
        if (column.scanAgain) {
            again.clear();
            ScanColumn(values, column.begin, column.end, kernel, again);
            first = again.data();
            last = again.data() + again.size();
        }
        rows.Clear();
        undecided.clear();
        LitValues lit;
        for (const ValueRun* run = first; run != last; ++run) {
            if (lit.Hold(*run)) continue;
            if (LightRun(*run, leaves && run->end == column.end, geometry, rows, undecided)) {
                lit.Add(*run);
            }
        }
        for (const ValueRun* run : undecided) {
            const int endRow = geometry.Y(run->last);
            if (!rows.Lit(endRow) && EndRowLit(values, *run, geometry)) rows.Light(endRow, endRow);
        }
        const auto firstSpan = static_cast<uint32_t>(share.spans.size());
        rows.AppendSpans(share.spans);
        share.columns.push_back(
            {static_cast<int16_t>(column.x),
             Row(anyFinite ? geometry.Y(values[column.firstFinite]) : plot::kFlatY),
             Row(lastFinite ? geometry.Y(values[column.end - 1]) : plot::kFlatY), enters, leaves,
             anyFinite, firstSpan, static_cast<uint32_t>(share.spans.size())});
    }
}

}  // namespace

void SummarizeTrace(const double* values, int32_t count, TraceSummary& summary, ScanKernel kernel,
                    ScanWorkers& workers) {
    std::vector<SummaryRoom::Share>& shares = summary.room.shares;
    // The pass over the values: the columns depend on the count alone.
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    Divide(count, layout, workers, shares);
    const int parts = static_cast<int>(shares.size());
    workers.Run(parts, [&](int part) {
        ScanShare(values, layout, kernel, shares[static_cast<size_t>(part)]);
    });
    double low = kInf;
    double high = -kInf;
    for (const SummaryRoom::Share& share : shares) {
        low = share.low < low ? share.low : low;
        high = share.high > high ? share.high : high;
    }
    summary.extremes = Extremes(values, count, low, high);

    const TraceGeometry geometry(count, summary.extremes);
    workers.Run(parts, [&](int part) {
        SummarizeShare(values, count, geometry, kernel, shares[static_cast<size_t>(part)]);
    });
    summary.columns.clear();
    summary.spans.clear();
    for (const SummaryRoom::Share& share : shares) {
        const auto offset = static_cast<uint32_t>(summary.spans.size());
        for (TraceColumn column : share.columns) {
            column.firstSpan += offset;
            column.endSpan += offset;
            summary.columns.push_back(column);
        }
        summary.spans.insert(summary.spans.end(), share.spans.begin(), share.spans.end());
    }
}
