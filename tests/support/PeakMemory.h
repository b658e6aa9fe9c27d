// The process's peak resident memory, as the kernel counts it in /proc/self/status (VmHWM), and
// its reset, so that a part of a run can be measured on its own.
#ifndef SWEEPDEMO_TESTS_PEAKMEMORY_H
#define SWEEPDEMO_TESTS_PEAKMEMORY_H

#include <fstream>
#include <string>

// In kB; -1 where the system does not say.
inline long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// From here on the peak counts anew, from the memory resident now.
inline void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

#endif
