#pragma once
// The clocks the benchmarks time frames with. llvmpipe rasterises on threads of its own, so a
// frame's true cost is the CPU of every thread; the calling thread's alone is the submission.

#include <chrono>
#include <ctime>

namespace og::bench {

/// CPU seconds of the calling thread.
inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// CPU seconds of every thread of the process.
inline double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// Wall-clock seconds.
inline double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace og::bench
