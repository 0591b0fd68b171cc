// The pictures of `run --plot` and `compare --plot`, drawn with cairo into an SVG or PNG file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compare_report.h"
#include "plot_canvas.h"
#include "plot_data.h"
#include "session_runner.h"

namespace rs::cli {

// Sessions whose bankroll path a run plot draws (the first ones), and the points kept of each path.
inline constexpr int32_t kPlottedPaths = 40;
inline constexpr size_t kPathPoints = 1000;
inline constexpr int kHistogramBins = 40;

// What `run --plot` draws, gathered as the sessions finish: the paths of the first sessions and a
// histogram of every final bankroll.
class RunPlot {
 public:
  void Add(const SessionResult& r);
  // Writes the picture; the reason when it could not be written, else "".
  std::string Write(const std::filesystem::path& target, PlotSize size) const;

 private:
  std::vector<BankrollPath> paths_;
  StreamingHistogram finals_{kHistogramBins};
  int32_t start_ = 0;
};

// The strategies' final bankrolls side by side, and each one's mean paired difference against the
// first strategy with its 95% interval.
std::string WriteComparePlot(const std::filesystem::path& target, PlotSize size,
                             const CompareOutcome& outcome, const CompareFigures& figures);

}  // namespace rs::cli
