// The benchmarks' main: Google Benchmark's usual table, then each roll benchmark's rate as a share of
// the bare loop's, so that every change sees how far the roll engine is from the least a roll costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_table.h"

namespace {

constexpr const char* kBareLoop = "BM_BareLoop";

double ItemsPerSecond(const benchmark::BenchmarkReporter::Run& run) {
  const auto it = run.counters.find("items_per_second");
  return it == run.counters.end() ? 0 : static_cast<double>(it->second);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.report_label != rs::bench::kRollsLabel) continue;
      rates_.push_back({run.benchmark_name(), ItemsPerSecond(run)});
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    double bare = 0;
    for (const Rate& r : rates_)
      if (r.name == kBareLoop) bare = r.perSecond;
    if (bare <= 0) return;
    std::printf("\nRolls per second as a share of the bare loop (%.4g rolls/s):\n", bare);
    for (const Rate& r : rates_) {
      if (r.name == kBareLoop || r.perSecond <= 0) continue;
      std::printf("  %-32s 1/%-8.1f (%.4g rolls/s)\n", r.name.c_str(), bare / r.perSecond, r.perSecond);
    }
  }

 private:
  struct Rate {
    std::string name;
    double perSecond;
  };
  std::vector<Rate> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
