// The yardstick that the benchmarks' targets are written against: one
// memcpy of a 32-bit image of the given size, timed on its own.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace bench {

inline double MemcpyNanos(size_t width, size_t height) {
  const size_t bytes = width * height * 4;
  static std::vector<char> from, to;
  from.resize(bytes, 1);
  to.resize(bytes, 0);
  const auto start = std::chrono::steady_clock::now();
  std::memcpy(to.data(), from.data(), bytes);
  benchmark::DoNotOptimize(to.data());
  benchmark::ClobberMemory();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
