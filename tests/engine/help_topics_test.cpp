// The help pages shipped in assets/help, read the way the help viewer reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_frontend.h"
#include "platform/help_topics.h"
#include "session.h"
#include "stats/help_text.h"

namespace rs {
namespace {

const std::filesystem::path kHelp = std::filesystem::path(RAVELSTONE_SOURCE_DIR) / "assets" / "help";

std::string ReadPage(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The targets of a page's links, in order.
std::vector<std::string> LinkTargets(const std::string& page) {
  static constexpr std::string_view kHref = "href=\"";
  std::vector<std::string> targets;
  for (size_t at = page.find(kHref); at != std::string::npos; at = page.find(kHref, at)) {
    at += kHref.size();
    const size_t end = page.find('"', at);
    if (end == std::string::npos) break;
    targets.push_back(page.substr(at, end - at));
  }
  return targets;
}

// The numbers written between `before` and `after` wherever the text has them, as in `= 305;`.
std::set<int> NumbersBetween(const std::string& text, std::string_view before, std::string_view after) {
  std::set<int> numbers;
  for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
    const size_t digits = at + before.size();
    size_t end = digits;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
      ++end;
    if (end > digits && text.compare(end, after.size(), after) == 0) {
      numbers.insert(std::stoi(text.substr(digits, end - digits)));
    }
  }
  return numbers;
}

// The named topics are read from their header, so a topic added there is checked without a second
// list (a list kept here once missed four statistics windows).
std::set<int> TopicsTheProgramOpens() {
  std::set<int> topics = NumbersBetween(
      ReadPage(std::filesystem::path(RAVELSTONE_SOURCE_DIR) / "engine" / "platform" / "help_topics.h"), " = ",
      ";");
  for (int i = 1; i <= kBetCount; ++i)
    topics.insert(help_topic::ForBet(i));
  // The tools beside the rack open their topics by their click codes.
  for (int tool : {bet::kBuyTool, bet::kCallOffTool, bet::kCallOnTool})
    topics.insert(tool);
  return topics;
}

TEST(HelpTopics, EveryTopicHasAPage) {
  const std::set<int> topics = TopicsTheProgramOpens();
  EXPECT_TRUE(topics.contains(help_topic::kSummary));  // the header was read
  for (int t : topics) {
    EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / (std::to_string(t) + ".html"))) << t;
  }
}

TEST(HelpTopics, PagesExpandFullyAndLinkOnlyToPagesThatExist) {
  HeadlessFrontend fe;
  Session s{fe};
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string page = ExpandHelpTopic(s, ReadPage(entry.path()));
    EXPECT_EQ(page.find("{{"), std::string::npos) << "a token was left unexpanded";
    EXPECT_NE(page.find("<title>"), std::string::npos);
    const std::vector<std::string> targets = LinkTargets(page);
    EXPECT_FALSE(targets.empty()) << "a page that leads nowhere";
    for (const std::string& target : targets) {
      EXPECT_TRUE(std::filesystem::is_regular_file(kHelp / target)) << target;
    }
  }
  EXPECT_GT(pages, kBetCount);
}

TEST(HelpTopics, EachBetPageShowsItsOwnLiveFigures) {
  for (int i = 1; i <= kBetCount; ++i) {
    const std::string page = ReadPage(kHelp / (std::to_string(i) + ".html"));
    EXPECT_NE(page.find("{{payoff:" + std::to_string(i) + "}}"), std::string::npos) << i;
    EXPECT_NE(page.find("{{edge:" + std::to_string(i) + "}}"), std::string::npos) << i;
  }
}

}  // namespace
}  // namespace rs
