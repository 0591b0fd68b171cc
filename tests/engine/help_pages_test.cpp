// Every help topic the program can open has its page, and no page links to one that is missing: a
// window's Help command or an F1 must never land on "No help here yet".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/help_topics.h"
#include "table/bets.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource(RAVELSTONE_SOURCE_DIR);
const fs::path kPages = kSource / "assets" / "help";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<int> NumbersMatching(const std::string& text, const std::regex& pattern) {
  std::set<int> numbers;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    numbers.insert(std::stoi((*it)[1].str()));
  }
  return numbers;
}

bool HasPage(int topic) {
  return fs::is_regular_file(kPages / (std::to_string(topic) + ".html"));
}

TEST(HelpPages, EveryNamedTopicAndEveryBetHasAPage) {
  // The named topics are read from their header, so a topic added there is checked without a second list.
  const std::set<int> named = NumbersMatching(ReadText(kSource / "engine" / "platform" / "help_topics.h"),
                                              std::regex(R"(constexpr int32_t k\w+ = (\d+);)"));
  ASSERT_FALSE(named.empty());
  for (const int topic : named)
    EXPECT_TRUE(HasPage(topic)) << "topic " << topic;
  for (int bet = 1; bet <= rs::kBetCount; ++bet) {
    EXPECT_TRUE(HasPage(rs::help_topic::ForBet(bet))) << "bet " << bet;
  }
}

TEST(HelpPages, EveryLinkOfEveryPageLeadsToAPage) {
  const std::regex link(R"re(href="(\d+)\.html")re");
  for (const auto& entry : fs::directory_iterator(kPages)) {
    if (entry.path().extension() != ".html") continue;
    for (const int target : NumbersMatching(ReadText(entry.path()), link)) {
      EXPECT_TRUE(HasPage(target)) << entry.path().filename() << " links to " << target;
    }
  }
}

}  // namespace
