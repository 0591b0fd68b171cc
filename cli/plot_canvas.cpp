/*
 * Parses and checks the plot options, then draws onto a cairo surface that becomes an SVG or PNG
 * file. PlotUsageProblem has to pass before PlotChoice::Size and a PlotCanvas are used, since the
 * canvas takes a target that is not PNG for SVG. The drawing calls share one cairo context, so a
 * colour set by one holds for the next. Finish moves the temporary file over the target and ends
 * the canvas; without it the destructor discards the picture.
 */
#include "plot_canvas.h"

#include <cairo-svg.h>

#include <cmath>
#include <system_error>

#include "platform/number_format.h"

namespace rs::cli {
namespace {

constexpr int kSmallest = 200;
constexpr int kLargest = 4000;

bool IsPng(const std::filesystem::path& target) {
  return target.extension() == ".png" || target.extension() == ".PNG";
}

bool IsSvg(const std::filesystem::path& target) {
  return target.extension() == ".svg" || target.extension() == ".SVG";
}

}  // namespace

// Each side must be one to four plain digits, which also keeps the sum far from overflow;
// "900x600x2" fails because "600x2" is too long. The caller's size is written only when both sides
// pass, so its defaults survive a failure.
bool ParsePlotSize(std::string_view text, PlotSize& size) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const auto whole = [](std::string_view part, int& value) {
    if (part.empty() || part.size() > 4) return false;
    value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= kSmallest && value <= kLargest;
  };
  PlotSize parsed;
  if (!whole(text.substr(0, x), parsed.width) || !whole(text.substr(x + 1), parsed.height)) return false;
  size = parsed;
  return true;
}

std::string PlotTargetProblem(const std::filesystem::path& target) {
  if (IsPng(target) || IsSvg(target)) return {};
  return "the plot's file name must end in .svg or .png: " + target.string();
}

void AddPlotOptions(CLI::App& command, PlotChoice& choice, const std::string& description) {
  command.add_option("--plot", choice.file, description);
  command.add_option("--plot-size", choice.sizeText,
                     "Size of the picture in pixels, WxH with each from 200 to 4000; default 900x600");
}

PlotSize PlotChoice::Size() const {
  PlotSize size;
  ParsePlotSize(sizeText, size);
  return size;
}

std::string PlotUsageProblem(const PlotChoice& choice) {
  PlotSize size;
  // The size is checked even when no plot file was given.
  if (!ParsePlotSize(choice.sizeText, size))
    return "--plot-size must be WxH with each from 200 to 4000, e.g. 900x600; got \"" + choice.sizeText +
           "\"";
  if (choice.file.empty()) return {};
  const std::string problem = PlotTargetProblem(choice.file);
  return problem.empty() ? problem : "--plot: " + problem;
}

PlotCanvas::PlotCanvas(const std::filesystem::path& target, PlotSize size)
    : target_(target), temp_(target.string() + ".tmp"), size_(size), png_(IsPng(target)) {
  // The SVG surface writes to the temporary file itself, while the PNG picture stays in memory
  // until Finish.
  if (png_) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  } else {
    surface_ = cairo_svg_surface_create(temp_.c_str(), size.width, size.height);
    cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PX);
  }
  cr_ = cairo_create(surface_);
  // A new ARGB32 surface is transparent, so the white ground is painted before anything else.
  Colour(1, 1, 1);
  cairo_paint(cr_);
  cairo_set_line_width(cr_, 1);
}

PlotCanvas::~PlotCanvas() {
  if (cr_) cairo_destroy(cr_);
  // The surface goes before the file is removed, because destroying an unfinished SVG surface
  // still writes to it. After a successful Finish the file has been renamed and there is nothing
  // to remove.
  if (surface_) cairo_surface_destroy(surface_);
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

void PlotCanvas::Colour(double r, double g, double b, double a) {
  cairo_set_source_rgba(cr_, r, g, b, a);
}

void PlotCanvas::Text(double x, double y, std::string_view text, double anchor, double points, bool bold) {
  const std::string s(text);
  cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, points);
  cairo_text_extents_t extents;
  cairo_text_extents(cr_, s.c_str(), &extents);
  // With an advance of 40, x 100 and anchor 0.5 the text starts at 80.
  cairo_move_to(cr_, x - anchor * extents.x_advance, y);
  cairo_show_text(cr_, s.c_str());
}

// Rounds the raw step up, so there are never more than `count` whole steps in the span. A span of
// 700 in 6 parts gives raw 116.7 and power 100, hence 200; a span of 360 gives raw 60 and power
// 10, where even 50 is too small, hence 100.
double NiceStep(double span, int count) {
  if (!(span > 0)) return 1;
  const double raw = span / count;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

std::string TickText(double value) {
  // The tolerance absorbs the rounding error that Frame gathers by adding steps.
  const bool whole = std::fabs(value - std::round(value)) < 1e-9;
  return FormatNumber(value, whole ? "#,##0;-#,##0" : "#,##0.00;-#,##0.00");
}

void PlotCanvas::Frame(const Axis& x, const Axis& y, std::string_view xLabel, std::string_view yLabel,
                       Ticks ticks) {
  Colour(0.2, 0.2, 0.2);
  // Pixels count downwards, so y.from is the bottom edge and y.to the top one.
  cairo_rectangle(cr_, x.from, y.to, x.to - x.from, y.from - y.to);
  cairo_stroke(cr_);
  const double xStep = NiceStep(x.high - x.low, 6);
  // Starts at the first multiple of the step inside the range: 200 for a low of 130 and a step of
  // 200. The small allowance keeps a tick that falls on the high end despite rounding.
  for (double v = std::ceil(x.low / xStep) * xStep; ticks != Ticks::YOnly && v <= x.high + xStep * 1e-9;
       v += xStep) {
    cairo_move_to(cr_, x.At(v), y.from);
    cairo_line_to(cr_, x.At(v), y.from + 5);
    cairo_stroke(cr_);
    Text(x.At(v), y.from + 18, TickText(v), 0.5, 11);
  }
  const double yStep = NiceStep(y.high - y.low, 6);
  for (double v = std::ceil(y.low / yStep) * yStep; ticks != Ticks::XOnly && v <= y.high + yStep * 1e-9;
       v += yStep) {
    Colour(0.9, 0.9, 0.9);
    // The grid line stops a pixel short on both sides so as not to paint over the frame.
    cairo_move_to(cr_, x.from + 1, y.At(v));
    cairo_line_to(cr_, x.to - 1, y.At(v));
    cairo_stroke(cr_);
    Colour(0.2, 0.2, 0.2);
    Text(x.from - 6, y.At(v) + 4, TickText(v), 1, 11);
  }
  Text((x.from + x.to) / 2, y.from + 38, xLabel, 0.5, 12);
  cairo_save(cr_);
  // Moving the origin first makes the label turn about its own centre and read upwards; the
  // restore undoes both for later drawing.
  cairo_translate(cr_, x.from - 62, (y.from + y.to) / 2);
  cairo_rotate(cr_, -M_PI / 2);
  Text(0, 0, yLabel, 0.5, 12);
  cairo_restore(cr_);
}

std::string PlotCanvas::Finish() {
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(surface_);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  if (png_) {
    status = cairo_surface_write_to_png(surface_, temp_.c_str());
    cairo_surface_destroy(surface_);
  } else {
    // Finishing writes out the rest of the SVG, so the status is read only afterwards, to include
    // a failed write.
    cairo_surface_finish(surface_);
    status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
  }
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS) return target_.string() + ": " + cairo_status_to_string(status);
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) return target_.string() + ": " + ec.message();
  return {};
}

}  // namespace rs::cli
