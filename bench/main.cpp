// The benchmarks' main: Google Benchmark's usual table, then each roll benchmark's rate as a share of
// the bare loop's, so that every change sees how far the roll engine is from the least a roll costs,
// how each threaded benchmark scales from one thread to many, and the memory a session holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_table.h"
#include "session_memory.h"

namespace {

constexpr const char* kBareLoop = "BM_BareLoop";
constexpr const char* kBareLoopOnThreads = "BM_BareLoopOnThreads";

double ItemsPerSecond(const benchmark::BenchmarkReporter::Run& run) {
  const auto it = run.counters.find("items_per_second");
  return it == run.counters.end() ? 0 : static_cast<double>(it->second);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      if (run.report_label == rs::bench::kRollsLabel)
        rates_.push_back({run.benchmark_name(), ItemsPerSecond(run)});
      if (run.report_label == rs::bench::kScalingLabel)
        scaling_[run.run_name.function_name][run.threads] = {ItemsPerSecond(run), run.GetAdjustedCPUTime()};
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios();
    PrintScaling();
  }

 private:
  void PrintRatios() const {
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

  // Each thread count against one thread: n threads that scale perfectly give n times the rate. On a
  // shared machine the rate also falls with the others' load; the CPU time of a roll does not, and
  // grows only when the threads get in each other's way (a shared cache, memory). The bare loop
  // keeps almost nothing in memory, so its scaling is what the machine allows at that moment, and a
  // roll engine's scaling against it is what the engine itself loses.
  void PrintScaling() const {
    bool headed = false;
    for (const auto& [name, byThreads] : scaling_) {
      for (const auto& [threads, on] : byThreads) {
        const double times = TimesOneThread(name, threads);
        if (threads == 1 || times <= 0) continue;
        if (!headed) PrintScalingHead();
        headed = true;
        std::printf(
            "  %-32s %3lld threads: %5.2fx one thread, %.2f of %lld (%.4g rolls/s); a roll's CPU time "
            "%.2fx",
            name.c_str(), static_cast<long long>(threads), times, times / static_cast<double>(threads),
            static_cast<long long>(threads), on.perSecond, on.cpuTime / byThreads.at(1).cpuTime);
        const double bare = TimesOneThread(kBareLoopOnThreads, threads);
        if (name != kBareLoopOnThreads && bare > 0) std::printf("; %.2f of the bare loop's", times / bare);
        std::printf("\n");
      }
    }
  }

  // The rate of a scaling benchmark on this many threads over its rate on one; 0 when either is missing.
  double TimesOneThread(const std::string& name, int64_t threads) const {
    const auto byThreads = scaling_.find(name);
    if (byThreads == scaling_.end()) return 0;
    const auto one = byThreads->second.find(1);
    const auto on = byThreads->second.find(threads);
    if (one == byThreads->second.end() || on == byThreads->second.end() || one->second.perSecond <= 0)
      return 0;
    return on->second.perSecond / one->second.perSecond;
  }

  static void PrintScalingHead() {
    std::printf("\nRolls per second on many threads against one thread");
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) std::printf(" (load average %.2f)", load[0]);
    std::printf(":\n");
  }

  struct Rate {
    std::string name;
    double perSecond;
  };
  std::vector<Rate> rates_;
  struct Scaling {
    double perSecond = 0;
    double cpuTime = 0;  // per roll, in the benchmark's unit
  };
  std::map<std::string, std::map<int64_t, Scaling>> scaling_;  // by name and threads
};

constexpr int kMemoryRolls = 100000;

// Every session must stay well inside a core's own cache and below 1 MiB.
void PrintSessionMemory() {
  std::printf("\nMemory per session after %d rolls in Hyper-Drive:\n", kMemoryRolls);
  for (const rs::scenario::Scenario& sc : {rs::scenario::BusyTable(), rs::scenario::ThirtyLineProgram()}) {
    const rs::bench::SessionMemory m = rs::bench::MeasureSessionMemory(sc, kMemoryRolls);
    std::printf("  %-32s %7.1f kB (%.1f kB in the session, %.1f kB on the heap)\n",
                std::string(sc.name).c_str(), static_cast<double>(m.total()) / 1024,
                static_cast<double>(m.inSession) / 1024, static_cast<double>(m.onHeap) / 1024);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSessionMemory();
  benchmark::Shutdown();
  return 0;
}
