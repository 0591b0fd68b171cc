/*
 * Draws two kinds of picture with cairo, each with an upper and a lower panel. RunPlot collects
 * sessions as they finish and Write draws their bankroll paths above a histogram of final
 * bankrolls. WriteComparePlot works from finished figures and draws dots per strategy above the
 * paired differences. Both first find the range of their values, turn it into an axis, and then
 * place marks through that axis. Colour and line width are state of the shared canvas, so the
 * drawing steps set them again before text or the next mark.
 */
#include "run_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report_figures.h"

namespace rs::cli {
namespace {

constexpr double kLeft = 90;
constexpr double kRight = 30;
constexpr double kTop = 40;

// Starts inverted, with low above high, so the first value taken sets both ends. Callers without
// data take 0 first, because Onto cannot make a usable axis from the starting values.
struct Range {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  void Take(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // A range that never collapses to a point, with a little room either side.
  Axis Onto(double from, double to) const {
    double l = low, h = high;
    // If every value is 100, the range becomes 99 to 101, and the padding of 4% of its width makes
    // it 98.92 to 101.08.
    if (!(h > l)) {
      l -= 1;
      h += 1;
    }
    const double pad = (h - l) * 0.04;
    return {l - pad, h + pad, from, to};
  }
};

// The palette the lines and bars are drawn in, one colour per strategy.
void StrategyColour(PlotCanvas& c, size_t k, double alpha = 1) {
  static constexpr double kColours[][3] = {{0.12, 0.35, 0.75}, {0.85, 0.33, 0.10}, {0.20, 0.60, 0.25},
                                           {0.55, 0.25, 0.65}, {0.75, 0.60, 0.05}, {0.10, 0.60, 0.65}};
  // The palette repeats after its six colours, so index 6 gets the first again.
  const auto& rgb = kColours[k % std::size(kColours)];
  c.Colour(rgb[0], rgb[1], rgb[2], alpha);
}

void DrawPaths(PlotCanvas& c, const std::vector<BankrollPath>& paths, double top, double bottom) {
  const PlotSize size = c.size();
  Range rolls{0, 1}, money;
  for (const BankrollPath& p : paths) {
    // The last point lies at its index times the stride: 501 points with stride 10 reach roll
    // 5000. Paths must have at least one point, which RunPlot::Add sees to.
    rolls.Take(static_cast<double>(p.points.size() - 1) * static_cast<double>(p.stride));
    for (const int32_t v : p.points)
      money.Take(v);
  }
  if (paths.empty()) money.Take(0);
  const Axis x{0, std::max(rolls.high, 1.0), kLeft, size.width - kRight};
  // Bottom comes before top because cairo's vertical coordinate grows downwards, and larger
  // bankrolls belong higher up.
  const Axis y = money.Onto(bottom, top);
  c.Frame(x, y, "rolls", "bankroll ($)");
  cairo_t* cr = c.cr();
  cairo_set_line_width(cr, 1.2);
  for (const BankrollPath& p : paths) {
    // More than ten paths are drawn fainter, so that overlapping lines remain visible through each
    // other.
    StrategyColour(c, 0, paths.size() > 10 ? 0.35 : 0.8);
    for (size_t i = 0; i < p.points.size(); ++i) {
      const double px = x.At(static_cast<double>(i) * static_cast<double>(p.stride));
      const double py = y.At(p.points[i]);
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 1);
}

// Bars of a histogram with bins of equal width starting at low, standing on the bottom axis.
void DrawHistogram(PlotCanvas& c, const std::vector<int64_t>& bins, double low, double width, double top,
                   double bottom, size_t colour) {
  const PlotSize size = c.size();
  int64_t tallest = 1;
  // The drawn range is trimmed to the bins in use. When none is, first stays past last and bin 0
  // alone is framed, so the list must hold at least one bin.
  size_t first = bins.size(), last = 0;
  for (size_t i = 0; i < bins.size(); ++i) {
    tallest = std::max(tallest, bins[i]);
    if (bins[i] > 0) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first > last) first = last = 0;
  // The right end is the far edge of the last bin. With low 900, width 50 and bins 2 to 4 in use,
  // the axis runs from 1000 to 1150.
  const Axis x{low + width * static_cast<double>(first), low + width * static_cast<double>(last + 1), kLeft,
               size.width - kRight};
  // The extra 5% leaves room above the tallest bar, and tallest starts at 1 so the axis has height
  // even without sessions.
  const Axis y{0, static_cast<double>(tallest) * 1.05, bottom, top};
  c.Frame(x, y, "final bankroll ($)", "sessions");
  for (size_t i = first; i <= last; ++i) {
    const double x0 = x.At(low + width * static_cast<double>(i));
    const double x1 = x.At(low + width * static_cast<double>(i + 1));
    StrategyColour(c, colour, 0.8);
    // Half a unit is left free on each side to part neighbouring bars, and a very narrow bin still
    // gets a bar half a unit wide.
    cairo_rectangle(c.cr(), x0 + 0.5, y.At(static_cast<double>(bins[i])), std::max(x1 - x0 - 1, 0.5),
                    y.from - y.At(static_cast<double>(bins[i])));
    cairo_fill(c.cr());
  }
}

}  // namespace

void RunPlot::Add(const SessionResult& r) {
  // The starting bankroll in the title is the first session's. This must come before the final is
  // added, which ends the count of 0.
  if (finals_.count() == 0) start_ = r.bankrollStart;
  // Paths are kept up to the limit only, while each final bankroll enters the histogram, so memory
  // for paths does not grow with the run.
  if (!r.bankrollPath.points.empty() && paths_.size() < static_cast<size_t>(kPlottedPaths))
    paths_.push_back(r.bankrollPath);
  finals_.Add(r.bankrollEnd);
}

std::string RunPlot::Write(const std::filesystem::path& target, PlotSize size) const {
  PlotCanvas c(target, size);
  const double split = size.height * 0.55;
  c.Colour(0, 0, 0);
  // With 50 paths kept from 1000 sessions the title says that the first 50 of them are shown; when
  // each session has a path, it gives the count alone.
  const std::string shown =
      paths_.size() < static_cast<size_t>(finals_.count())
          ? "the first " + std::to_string(paths_.size()) + " of " + Count(finals_.count())
          : Count(finals_.count());
  c.Text(size.width / 2.0, 24, "Bankroll of each session (" + shown + " sessions)", 0.5, 15, true);
  DrawPaths(c, paths_, kTop, split - 50);
  c.Colour(0, 0, 0);
  c.Text(size.width / 2.0, split + 16,
         "Final bankroll of " + Count(finals_.count()) + " sessions, starting from " + Dollars(start_), 0.5,
         15, true);
  DrawHistogram(c, finals_.bins(), finals_.low(), finals_.width(), split + 30, size.height - 50, 0);
  // The result is empty on success and otherwise says what went wrong, which is how the run
  // command reads it.
  return c.Finish();
}

// Results, strategy figures and names are matched by index, and index 0 is the strategy the others
// are measured against.
std::string WriteComparePlot(const std::filesystem::path& target, PlotSize size,
                             const CompareOutcome& outcome, const CompareFigures& figures) {
  PlotCanvas c(target, size);
  const size_t n = figures.results.size();
  const double split = size.height * 0.58;
  c.Colour(0, 0, 0);
  c.Text(size.width / 2.0, 24,
         "Final bankroll of " + Count(static_cast<double>(figures.compared.size())) +
             " sessions on the same dice",
         0.5, 15, true);
  // Side by side: each strategy's sessions as a column of dots, jittered, over one bankroll scale.
  Range money;
  for (const auto& results : figures.results)
    for (const ComparedSession* r : results)
      money.Take(r->bankrollEnd);
  if (figures.compared.empty()) money.Take(0);
  const Axis y = money.Onto(split - 50, kTop);
  // At least one column is assumed, which avoids dividing by zero when there are no strategies.
  const double columnWidth = (size.width - kLeft - kRight) / static_cast<double>(std::max<size_t>(n, 1));
  c.Frame({0, static_cast<double>(std::max<size_t>(n, 1)), kLeft, size.width - kRight}, y, "",
          "final bankroll ($)", PlotCanvas::Ticks::YOnly);
  for (size_t k = 0; k < n; ++k) {
    const double centre = kLeft + columnWidth * (static_cast<double>(k) + 0.5);
    const auto& results = figures.results[k];
    for (size_t i = 0; i < results.size(); ++i) {
      // The sideways shift depends on the index alone, so the same data gives the same picture. It
      // spans 0.3 of a column either way: index 0 gives -0.3, and index 1 gives (0.41 - 0.5) * 0.6
      // = -0.054.
      const double jitter = (static_cast<double>((i * 7919) % 101) / 100 - 0.5) * columnWidth * 0.6;
      StrategyColour(c, k, 0.45);
      cairo_arc(c.cr(), centre + jitter, y.At(results[i]->bankrollEnd), 2.2, 0, 2 * M_PI);
      cairo_fill(c.cr());
    }
    const StrategyFigures& f = figures.strategies[k];
    c.Colour(0, 0, 0);
    cairo_set_line_width(c.cr(), 2);
    // The mean is a bar reaching 0.35 of a column either way, a little beyond the dots.
    cairo_move_to(c.cr(), centre - columnWidth * 0.35, y.At(f.meanFinal));
    cairo_line_to(c.cr(), centre + columnWidth * 0.35, y.At(f.meanFinal));
    cairo_stroke(c.cr());
    cairo_set_line_width(c.cr(), 1);
    c.Text(centre, split - 32, std::filesystem::path(outcome.strategies[k]).filename().string(), 0.5, 11);
  }
  // Below: the mean paired difference against the first strategy with its 95% interval.
  c.Colour(0, 0, 0);
  c.Text(
      size.width / 2.0, split + 4,
      "Paired difference of final bankrolls against " +
          std::filesystem::path(outcome.strategies.empty() ? "" : outcome.strategies[0]).filename().string() +
          ", mean with 95% interval",
      0.5, 15, true);
  Range diff;
  // Zero is always in the range, so the line of no difference can be drawn even when each strategy
  // differs in the same direction.
  diff.Take(0);
  for (size_t k = 1; k < n; ++k) {
    const PairedDifference& d = figures.strategies[k].difference;
    diff.Take(d.mean);
    if (d.low) diff.Take(*d.low);
    if (d.high) diff.Take(*d.high);
  }
  const double rowTop = split + 24, rowBottom = size.height - 50;
  // The axis starts 140 units further in, leaving room for the strategy names at the left of the
  // rows.
  const Axis x = diff.Onto(kLeft + 140, size.width - kRight);
  c.Frame(x, {0, static_cast<double>(std::max<size_t>(n, 2) - 1), rowBottom, rowTop}, "difference ($)", "",
          PlotCanvas::Ticks::XOnly);
  c.Colour(0.4, 0.4, 0.4);
  cairo_move_to(c.cr(), x.At(0), rowTop);
  cairo_line_to(c.cr(), x.At(0), rowBottom);
  cairo_stroke(c.cr());
  // There is one row fewer than strategies, as the first has no difference to itself, and never
  // fewer than one row.
  const double rowHeight = (rowBottom - rowTop) / static_cast<double>(std::max<size_t>(n, 2) - 1);
  for (size_t k = 1; k < n; ++k) {
    const PairedDifference& d = figures.strategies[k].difference;
    // Rows are centred in their share of the height: with three strategies they lie at a quarter
    // and three quarters of it.
    const double cy = rowTop + rowHeight * (static_cast<double>(k) - 0.5);
    StrategyColour(c, k);
    cairo_set_line_width(c.cr(), 2);
    // The interval is drawn only when both its ends are known; the dot for the mean is drawn
    // either way.
    if (d.low && d.high) {
      cairo_move_to(c.cr(), x.At(*d.low), cy);
      cairo_line_to(c.cr(), x.At(*d.high), cy);
      cairo_stroke(c.cr());
    }
    cairo_arc(c.cr(), x.At(d.mean), cy, 4, 0, 2 * M_PI);
    cairo_fill(c.cr());
    cairo_set_line_width(c.cr(), 1);
    c.Colour(0, 0, 0);
    c.Text(kLeft + 130, cy + 4, std::filesystem::path(outcome.strategies[k]).filename().string(), 1, 11);
  }
  return c.Finish();
}

}  // namespace rs::cli
