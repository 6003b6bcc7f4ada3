#pragma once
// A benchmark main for programs whose operations allocate arrays of many
// megabytes each run.

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace orvix::bench {

// With a fixed threshold every large array is mapped afresh, as on a first
// load, at every size and on both sides of a comparison.  glibc's moving
// threshold would otherwise recycle the arrays of the smaller sizes between
// runs, depending on what ran before, and leave only the larger sizes paying
// for fresh pages.
inline int runWithFreshPages(int argc, char **argv)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

}  // namespace orvix::bench
