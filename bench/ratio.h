// Ratios between benchmarks of one run: after every benchmark has run, each
// registered pair prints baseline time / candidate time against its target.
#ifndef VT_BENCH_RATIO_H
#define VT_BENCH_RATIO_H

namespace vt_bench {

struct RatioTarget {
  RatioTarget(const char* candidate, const char* baseline, double atLeast, const char* what);
};

}  // namespace vt_bench

#define VT_BENCH_CONCAT2(a, b) a##b
#define VT_BENCH_CONCAT(a, b) VT_BENCH_CONCAT2(a, b)
// The names are the benchmarks' full names as Google Benchmark prints them.
#define VT_BENCH_RATIO(candidate, baseline, atLeast, what) \
  static vt_bench::RatioTarget VT_BENCH_CONCAT(vt_ratio_, __LINE__)(candidate, baseline, atLeast, what)

#endif
