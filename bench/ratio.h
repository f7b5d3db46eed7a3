// Reports each benchmark's time as a ratio to a baseline measured in the same
// run. A benchmark program declares its pairs with VT_RATIO and uses
// VT_RATIO_MAIN() instead of benchmark_main.
#ifndef VT_BENCH_RATIO_H
#define VT_BENCH_RATIO_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vt_bench {

struct Ratio {
  std::string subject, baseline;
  double target;  // the subject should cost at most target times the baseline; 0: only reported
};

inline std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

inline bool AddRatio(const char* subject, const char* baseline, double target) {
  Ratios().push_back({subject, baseline, target});
  return true;
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  CollectingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, a benchmark's median stands for it: a single
    // repetition is as noisy as the machine.
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Aggregate)
        times_.emplace(r.benchmark_name(), r.GetAdjustedRealTime());
      else if (r.aggregate_name == "median")
        times_[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\n%-44s %-36s %10s %8s\n", "subject", "baseline", "ratio", "target");
    for (const Ratio& r : Ratios()) {
      auto s = times_.find(r.subject), b = times_.find(r.baseline);
      if (s == times_.end() || b == times_.end() || b->second <= 0) continue;
      double ratio = s->second / b->second;
      if (r.target <= 0) {
        std::printf("%-44s %-36s %10.4g %8s\n", r.subject.c_str(), r.baseline.c_str(), ratio, "-");
        continue;
      }
      std::printf("%-44s %-36s %10.4g %7gx %s\n", r.subject.c_str(), r.baseline.c_str(), ratio, r.target,
                  ratio <= r.target ? "ok" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> times_;
};

inline int Main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;  // plain text: the output goes to logs
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vt_bench

#define VT_RATIO_CAT2(a, b) a##b
#define VT_RATIO_CAT(a, b) VT_RATIO_CAT2(a, b)
#define VT_RATIO(subject, baseline, target) \
  static const bool VT_RATIO_CAT(vt_ratio_, __LINE__) = vt_bench::AddRatio(subject, baseline, target)
#define VT_RATIO_MAIN() \
  int main(int argc, char** argv) { return vt_bench::Main(argc, argv); }

#endif
