// A picture drawn with cairo into an SVG or PNG file, chosen by the file's extension, written beside
// the target and renamed over it only when whole. Coordinates are pixels from the top left.
#pragma once

#include <cairo.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace rs::cli {

struct PlotSize {
  int width = 900;
  int height = 600;
};

// --plot FILE and --plot-size WxH of a command.
struct PlotChoice {
  std::filesystem::path file;  // empty: no plot
  std::string sizeText = "900x600";
  PlotSize Size() const;  // once PlotUsageProblem found none
};

void AddPlotOptions(CLI::App& command, PlotChoice& choice, const std::string& description);
// The file's extension and the size, checked before anything is played: why they will not do, or
// empty when they will.
std::string PlotUsageProblem(const PlotChoice& choice);

// "WxH", each 200..4000; false when the text is not such a size.
bool ParsePlotSize(std::string_view text, PlotSize& size);

// Why a plot cannot go to this file ("" when it can): the extension must be .svg or .png.
std::string PlotTargetProblem(const std::filesystem::path& target);

// A value range mapped onto a span of pixels.
struct Axis {
  double low = 0;
  double high = 1;
  double from = 0;  // pixel of low
  double to = 1;    // pixel of high
  double At(double v) const { return from + (v - low) / (high - low) * (to - from); }
};

class PlotCanvas {
 public:
  PlotCanvas(const std::filesystem::path& target, PlotSize size);
  ~PlotCanvas();
  PlotCanvas(const PlotCanvas&) = delete;
  PlotCanvas& operator=(const PlotCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  PlotSize size() const { return size_; }

  void Colour(double r, double g, double b, double a = 1);
  // Text with its anchor at x: 0 left, 0.5 centre, 1 right; y is the baseline.
  void Text(double x, double y, std::string_view text, double anchor = 0, double points = 12,
            bool bold = false);
  // A frame with round tick values along the axes that measure something, labelled.
  enum class Ticks { Both, XOnly, YOnly };
  void Frame(const Axis& x, const Axis& y, std::string_view xLabel, std::string_view yLabel,
             Ticks ticks = Ticks::Both);

  // Writes the file; the reason when it could not be written, else "".
  std::string Finish();

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  PlotSize size_;
  bool png_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// A step of 1, 2 or 5 times a power of ten that cuts the span into about `count` parts.
double NiceStep(double span, int count);

// A value for a tick label: whole numbers with thousands separators, else two decimals.
std::string TickText(double value);

}  // namespace rs::cli
