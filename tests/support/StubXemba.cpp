// The ten operations, each refusing with -1. Built as libraries that each leave one of them out
// of their exports: libraries the programs must refuse before they call anything.
#include "xemba.h"

extern "C" {

int32_t XEMBA_Initialize(void) {
    return -1;
}

int32_t XEMBA_SetTGFreqAtten(double, int32_t) {
    return -1;
}

int32_t XEMBA_Configure(double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return -1;
}

int32_t XEMBA_GetSlowSweepCount(double, double, int32_t, int32_t) {
    return -1;
}

int32_t XEMBA_GetSlowSweep(double*, double, double, int32_t*, int32_t, int32_t, int32_t, int32_t) {
    return -1;
}

int32_t XEMBA_GetFastSweepCount(double, double, int32_t) {
    return -1;
}

int32_t XEMBA_GetFastSweep(double*, double, double, int32_t*, int32_t, int32_t, int32_t) {
    return -1;
}

int32_t XEMBA_Reset(void) {
    return -1;
}

int32_t XEMBA_GetIQDataPacket(int32_t*, int32_t*, double*, int32_t, int32_t) {
    return -1;
}

int32_t XEMBA_ProcTGSweep(double*, double, double, int32_t, int32_t, double, int32_t) {
    return -1;
}

}  // extern "C"
