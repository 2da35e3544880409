#pragma once

#include <string>

// The process's memory as the kernel counts it (/proc/self/status), in KiB.
struct MemoryUse {
    long residentKiB = 0;  // VmRSS
    long peakKiB = 0;      // VmHWM, the highest VmRSS so far
};

MemoryUse memoryNow();
// "41.3 MB now, 45.0 MB peak".
std::string describe(const MemoryUse& use);
