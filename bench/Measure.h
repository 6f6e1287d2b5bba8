#pragma once
// What the benchmarks share: ending on a failure, timing, and one line for each figure against its goal.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "bench: cannot %s\n", what);
  std::exit(EXIT_FAILURE);
}

// In milliseconds: the quickest of some runs.
double Timed(int runs, const auto& work) {
  double best = 1e300;
  for (; runs > 0; --runs) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

inline void Report(const char* what, double value, const char* unit, bool isMet, const char* goal) {
  std::printf("%-34s %8.2f %-22s %s %s\n", what, value, unit, isMet ? "meets" : "MISSES", goal);
}
