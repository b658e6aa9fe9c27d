// One pixel column's points read once: the extremes of its finite values, and its runs of
// consecutive finite points (the pen lifts over NaN and infinities), each with its extremes and
// its last value. The scan runs on the widest vector unit the processor has; a mask of the lanes
// that hold no finite value marks where a run ends. Every kernel finds the same runs, with the
// same values up to the sign of a zero extreme.
#ifndef SWEEPDEMO_VIEW_COLUMNSCAN_H
#define SWEEPDEMO_VIEW_COLUMNSCAN_H

#include <cstdint>
#include <vector>

// A run of finite points [begin, end).
struct ValueRun {
    int32_t begin;
    int32_t end;
    double low;  // its smallest and largest values
    double high;
    double last;  // values[end - 1]
};

struct ColumnScan {
    // Of the finite values; +inf and -inf when none is finite.
    double low;
    double high;
    // The first finite point, or the column's end when none is.
    int32_t firstFinite;
};

enum class ScanKernel { kScalar, kSse2, kAvx2 };

// "scalar", "sse2" or "avx2".
const char* ScanKernelName(ScanKernel kernel);
// Whether this processor supports the kernel.
bool ScanKernelSupported(ScanKernel kernel);
// The kernel the view scans with, chosen once per process: the widest this processor supports,
// or the one the environment variable SWEEPDEMO_SCAN_KERNEL names when it is supported here.
ScanKernel ActiveScanKernel();

// Scans the points [begin, end), begin < end, and appends to `runs`, left to right, each run of
// two or more points, and the run that ends at `end` whatever its length: a single point between
// pen lifts lights nothing of its own. `kernel` must be supported here. `likelyGaps` (the column
// before had some) skips the first try, a loop for a column whose values are all finite.
ColumnScan ScanColumn(const double* values, int32_t begin, int32_t end, ScanKernel kernel,
                      std::vector<ValueRun>& runs, bool likelyGaps = false);

#endif
