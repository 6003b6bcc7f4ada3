#pragma once
// The memory figures the kernel keeps for this process (Linux), for the tests
// and benchmarks that measure what an operation costs.  Plain C input and
// output only, so that a forked child under an address-space limit can read
// them without growing its heap.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvix::test::proc {

// A field of /proc/self/status ("VmRSS", "VmHWM", "VmSize") in kB, or -1.
inline long statusKb(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char row[256];
    long value = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(row, sizeof row, f))
        if (std::strncmp(row, field, length) == 0 && row[length] == ':') {
            value = std::atol(row + length + 1);
            break;
        }
    std::fclose(f);
    return value;
}

// The same field in MB, or 0 when there is none.
inline double statusMegabytes(const char *field)
{
    const long kb = statusKb(field);
    return kb < 0 ? 0 : kb / 1024.0;
}

// The resident size of this process in MB.
inline double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

// Resets the peak resident size (VmHWM) to the present resident size.
inline void resetPeakResident()
{
    const int clear = open("/proc/self/clear_refs", O_WRONLY);
    if (clear < 0)
        return;
    (void)!write(clear, "5", 1);
    close(clear);
}

}  // namespace orvix::test::proc
