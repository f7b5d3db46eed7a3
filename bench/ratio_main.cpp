// The benchmark programs' main: Google Benchmark's console output, then the
// registered ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ratio.h"

namespace vt_bench {

namespace {

struct Ratio {
  std::string Candidate, Baseline, What;
  // Smallest accepted speedup, baseline time over candidate time, so a larger ratio is better.
  double AtLeast;
};

// The list is built on first call, so static RatioTarget objects in any source file can register
// before main, whatever their initialization order.
std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

// Remembers each benchmark's real time per iteration while printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Aggregates and failed runs are left out; a later run with the same name replaces the earlier
    // time.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> Times;
};

}  // namespace

RatioTarget::RatioTarget(const char* candidate, const char* baseline, double atLeast, const char* what) {
  Ratios().push_back(Ratio{candidate, baseline, what, atLeast});
}

}  // namespace vt_bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so a mistyped one ends the program here before
  // anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vt_bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& r : vt_bench::Ratios()) {
    auto candidate = reporter.Times.find(r.Candidate);
    auto baseline = reporter.Times.find(r.Baseline);
    // A benchmark that was filtered out or failed has no time, so its pair prints nothing; the
    // zero check guards the division.
    if (candidate == reporter.Times.end() || baseline == reporter.Times.end() || candidate->second <= 0) continue;
    // Baseline 30 and candidate 20 give 1.5, which meets a target of 1.2.
    double ratio = baseline->second / candidate->second;
    std::printf("ratio %-44s %10.2f  (target >= %g: %s)  %s\n", (r.Candidate + " vs " + r.Baseline).c_str(), ratio,
                r.AtLeast, ratio >= r.AtLeast ? "met" : "NOT MET", r.What.c_str());
  }
  benchmark::Shutdown();
  // A target that is not met shows only in the output, not in the exit code.
  return 0;
}
