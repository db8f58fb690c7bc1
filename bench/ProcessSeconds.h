#pragma once

// The processor time of the whole process in seconds, its threads included
// (Qt's painting may use threads of its own), so that a benchmark pinned to
// one core measures the work of that core.

#include <time.h>

inline double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}
