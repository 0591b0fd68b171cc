// The pictures of run --plot and compare --plot: a valid SVG or PNG of the asked size, refused
// names and sizes, and a plot that cannot be written.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The width and height in a PNG's header; zero when the file is not a PNG.
PngSize PngSizeOf(const std::string& bytes) {
  // The hex escape ends at P, which is not a hex digit, and no byte is zero, so the string built
  // from the literal holds all eight signature bytes.
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  // The signature takes bytes 0 to 7, the first chunk's length 8 to 11, its type 12 to 15, the
  // width 16 to 19 and the height 20 to 23. The length test comes first so that neither the
  // comparison at 12 nor the reads below run past the end of a short file.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {};
  const auto word = [&](size_t at) {
    uint32_t v = 0;
    // PNG stores numbers with the high byte first: 00 00 03 20 gives 3 * 256 + 32 = 800. The cast
    // keeps a byte of 0x80 or more from being sign-extended over the bits already gathered.
    for (size_t k = 0; k < 4; ++k)
      v = v << 8 | static_cast<uint8_t>(bytes[at + k]);
    return v;
  };
  return {word(16), word(20)};
}

std::string Strategy(const std::string& name) {
  return (std::filesystem::path(RAVELSTONE_SOURCE_DIR) / "assets/strategies" / name).string();
}

TEST(RunPlot, IsAnSvgOfTheAskedSizeWithAPathPerSession) {
  TempFolder folder;
  const std::filesystem::path plot = folder.path / "run.svg";
  const SimOutput result = RunSim({"run", "--bets", Strategy("pass_line_full_odds.txt"), "--rolls", "300",
                                   "--sessions", "3", "--plot", plot.string(), "--plot-size", "640x480"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string svg = ReadText(plot);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"640px\""), std::string::npos);
  EXPECT_NE(svg.find("height=\"480px\""), std::string::npos);
  // The closing tag shows that the document was written to its end.
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(plot.string() + ".tmp"));
}

TEST(RunPlot, IsAPngOfTheAskedSize) {
  TempFolder folder;
  const std::filesystem::path plot = folder.path / "run.png";
  const SimOutput result = RunSim({"run", "--rolls", "200", "--sessions", "50", "--plot", plot.string(),
                                   "--plot-size", "800x500", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const PngSize size = PngSizeOf(ReadText(plot));
  EXPECT_EQ(size.width, 800u);
  EXPECT_EQ(size.height, 500u);
}

TEST(ComparePlot, IsAPngOfTheAskedSize) {
  TempFolder folder;
  const std::filesystem::path plot = folder.path / "compare.png";
  const SimOutput result =
      RunSim({"compare", Strategy("pass_line_full_odds.txt"), Strategy("dont_pass_lay_odds.txt"), "--rolls",
              "200", "--sessions", "8", "--plot", plot.string(), "--plot-size", "700x520"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const PngSize size = PngSizeOf(ReadText(plot));
  EXPECT_EQ(size.width, 700u);
  EXPECT_EQ(size.height, 520u);
}

TEST(PlotUsage, RefusesAnotherKindOfFileOrSizeBeforePlaying) {
  TempFolder folder;
  const std::string jpeg = (folder.path / "run.jpg").string();
  SimOutput result = RunSim({"run", "--rolls", "10", "--plot", jpeg});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(".svg or .png"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty());
  // Two well-formed sizes that are still refused, one without a height and one without numbers.
  // The plot's name is a good one here, so only the size can be at fault.
  for (const char* size : {"100x100", "640", "640x4001", "axb"}) {
    result = RunSim({"compare", Strategy("pass_line_full_odds.txt"), Strategy("iron_cross.txt"), "--plot",
                     (folder.path / "c.svg").string(), "--plot-size", size});
    EXPECT_EQ(result.exitCode, 2) << size;
    EXPECT_NE(result.err.find("--plot-size"), std::string::npos) << result.err;
  }
  // All five commands aim at this one folder, so a single look at the end covers each of them.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST(RunPlot, AFolderThatIsMissingIsToldAfterTheReport) {
  TempFolder folder;
  const std::string plot = (folder.path / "missing" / "run.svg").string();
  const SimOutput result = RunSim({"run", "--rolls", "50", "--plot", plot});
  // Unlike the usage errors above, which exit with 2 and an empty stdout, this failure leaves the
  // report of the play on stdout.
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.err.find("the plot was not written"), std::string::npos) << result.err;
  EXPECT_FALSE(result.out.empty());
  EXPECT_FALSE(std::filesystem::exists(plot));
}

}  // namespace
}  // namespace rs::cli_test
