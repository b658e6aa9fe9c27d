/* The runner's baseline: a C program making the same library calls as `sweepdemo-cli slow` on
 * its presets (Initialize, the generator probe, Configure, the count and the sweep, Reset) and
 * printing the trace as frequency,level rows. */
#include <stdio.h>
#include <stdlib.h>

#include "xemba.h"

int main(void) {
    const double start = 315e6 - 50e3;
    const double stop = 315e6 + 50e3;
    XEMBA_Initialize();
    XEMBA_SetTGFreqAtten(0.0, 30);
    XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0);
    int32_t points = XEMBA_GetSlowSweepCount(start, stop, 1024, 0);
    if (points <= 0) return 1;
    double* trace = calloc((size_t)points, sizeof *trace);
    if (trace == NULL) return 1;
    const int32_t code = XEMBA_GetSlowSweep(trace, start, stop, &points, 1024, 16, 0, 0);
    const double step = points > 1 ? (stop - start) / (points - 1) : 0.0;
    printf("frequency_hz,level_dbm\n");
    for (int32_t k = 0; code >= 0 && k < points; ++k) {
        printf("%.17g,%.17g\n", start + step * k, trace[k]);
    }
    XEMBA_Reset();
    free(trace);
    return code < 0;
}
