// One pixel column's points read once: the extremes of its finite values and whether every value
// is finite. The scan runs on the widest vector unit the processor has; each kernel gives the same
// bits as the plain loop, NaN, infinities and the sign of a zero extreme included.
#ifndef SWEEPDEMO_VIEW_COLUMNSCAN_H
#define SWEEPDEMO_VIEW_COLUMNSCAN_H

#include <cstdint>

struct ColumnScan {
    // Of the finite values, each its first occurrence; +inf and -inf when none is finite.
    double min;
    double max;
    bool allFinite;
};

enum class ScanKernel { kScalar, kSse2, kAvx2 };

// "scalar", "sse2" or "avx2".
const char* ScanKernelName(ScanKernel kernel);
// Whether this processor can run the kernel.
bool ScanKernelRuns(ScanKernel kernel);
// The kernel the view scans with, chosen once per process: the widest this processor runs, or the
// one the environment variable SWEEPDEMO_SCAN_KERNEL names when it runs here.
ScanKernel ActiveScanKernel();

// count > 0; `kernel` must run on this processor.
ColumnScan ScanColumn(const double* values, int32_t count, ScanKernel kernel);

#endif
