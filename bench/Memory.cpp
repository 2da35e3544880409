/*
 * Reads the process's current and peak memory from the kernel's status text and formats them in
 * megabytes; if that file cannot be opened, both stay 0.
 */
#include "bench/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

MemoryUse memoryNow() {
    MemoryUse use;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            // Both labels are six characters long, so the number starts after them; atol skips the
            // blanks and stops at the unit.
            if (std::strncmp(line, "VmRSS:", 6) == 0) use.residentKiB = std::atol(line + 6);
            if (std::strncmp(line, "VmHWM:", 6) == 0) use.peakKiB = std::atol(line + 6);
        }
        std::fclose(status);
    }
    return use;
}

std::string describe(const MemoryUse& use) {
    char text[80];
    std::snprintf(text, sizeof text, "%.1f MB now, %.1f MB peak", use.residentKiB / 1024.0,
                  use.peakKiB / 1024.0);
    return text;
}
