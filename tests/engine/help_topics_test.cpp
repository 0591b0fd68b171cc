// The help pages shipped in assets/help, read the way the help viewer reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_frontend.h"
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

// Every help context the program opens: the bets under the mouse, the table's spots and the topics of
// its windows and messages.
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

std::set<int> TopicsTheProgramOpens() {
  std::set<int> topics;
  for (int i = 1; i <= kBetCount; ++i)
    topics.insert(i);
  for (int t : {0,   89,  90,  91,  95,  96,  105, 110, 130, 205, 210, 215, 225, 250,  275,  310,  320, 330,
                335, 500, 508, 510, 540, 550, 554, 556, 558, 600, 620, 630, 640, 1000, 1001, 1002, 1003}) {
    topics.insert(t);
  }
  return topics;
}

TEST(HelpTopics, EveryTopicHasAPage) {
  for (int t : TopicsTheProgramOpens()) {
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
