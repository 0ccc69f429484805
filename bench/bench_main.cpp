// plenthor-bench's entry: Google Benchmark's own, run with freed memory kept for reuse.
#include <benchmark/benchmark.h>

#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A benchmark whose code returns a new buffer of many megabytes each iteration would otherwise
  // get fresh pages from the kernel every time and time their first touch, not the code: blocks
  // taken from the heap instead of mmap, and never trimmed, come back already touched.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
