// Writes to standard output the bytes of a set of measurements that go through every kernel with
// a wide form: full-band and narrow fast sweeps, slow sweeps with whole and partial blocks of
// frames, and I/Q packets of whole and partial vectors, in the default scenario and with the
// front end overloaded. KernelFormsTest runs it with and without XEMBA_SIM_KERNELS=plain.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "xemba.h"

namespace {

int failures = 0;

template <class T>
void Put(const std::vector<T>& values) {
    if (std::fwrite(values.data(), sizeof(T), values.size(), stdout) != values.size()) {
        ++failures;
    }
}

void Check(int32_t code) {
    if (code != 0) {
        std::fprintf(stderr, "a call answered %d\n", code);
        ++failures;
    }
}

void SlowSweep(double startHz, double stopHz, int32_t fftSize, int32_t averages) {
    int32_t count = XEMBA_GetSlowSweepCount(startHz, stopHz, fftSize, 0);
    std::vector<double> trace(static_cast<size_t>(count));
    Check(XEMBA_GetSlowSweep(trace.data(), startHz, stopHz, &count, fftSize, averages, 0, 0));
    Put(trace);
}

void FastSweep(double startHz, double stopHz, int32_t fftSize) {
    int32_t count = XEMBA_GetFastSweepCount(startHz, stopHz, fftSize);
    std::vector<double> trace(static_cast<size_t>(count));
    Check(XEMBA_GetFastSweep(trace.data(), startHz, stopHz, &count, fftSize, 0, 0));
    Put(trace);
}

void IQPacket(double centerHz, int32_t samples) {
    std::vector<int32_t> i(static_cast<size_t>(samples));
    std::vector<int32_t> q(static_cast<size_t>(samples));
    Check(XEMBA_GetIQDataPacket(i.data(), q.data(), &centerHz, samples, 0));
    Put(i);
    Put(q);
}

void Measurements() {
    FastSweep(0.0, 4.4e9, 256);
    FastSweep(300e6, 330e6, 16);
    SlowSweep(314.95e6, 315.05e6, 1024, 16);
    SlowSweep(314.9e6, 315.1e6, 256, 7);
    IQPacket(315.01e6, 4096);
    IQPacket(314.99e6, 1001);
}

}  // namespace

int main() {
    setenv("XEMBA_SIM_INIT_TIME_S", "0", 1);
    Check(XEMBA_Initialize());
    Check(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0));
    Measurements();
    // A carrier that compresses the mixer and clips the ADC, the packets decimated.
    setenv("XEMBA_SIM_CARRIER_LEVEL_DBM", "10", 1);
    Check(XEMBA_Initialize());
    Check(XEMBA_Configure(0.0, 1, 2, 16, 0, 0, 0));
    Measurements();
    return failures == 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
