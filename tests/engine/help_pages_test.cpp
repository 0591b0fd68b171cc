// Every help topic the program can open has its page, and no page links to one that is missing: a
// window's Help command or an F1 must never land on "No help here yet".
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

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

bool HasPage(int topic) {
  return fs::is_regular_file(kPages / (std::to_string(topic) + ".html"));
}

TEST(HelpPages, EveryNamedTopicAndEveryBetHasAPage) {
  // The named topics are read from their header, so a topic added there is checked without a second list.
  const std::set<int> named =
      NumbersBetween(ReadText(kSource / "engine" / "platform" / "help_topics.h"), " = ", ";");
  ASSERT_FALSE(named.empty());
  for (const int topic : named)
    EXPECT_TRUE(HasPage(topic)) << "topic " << topic;
  for (int bet = 1; bet <= rs::kBetCount; ++bet) {
    EXPECT_TRUE(HasPage(rs::help_topic::ForBet(bet))) << "bet " << bet;
  }
}

TEST(HelpPages, EveryLinkOfEveryPageLeadsToAPage) {
  for (const auto& entry : fs::directory_iterator(kPages)) {
    if (entry.path().extension() != ".html") continue;
    for (const int target : NumbersBetween(ReadText(entry.path()), "href=\"", ".html\"")) {
      EXPECT_TRUE(HasPage(target)) << entry.path().filename() << " links to " << target;
    }
  }
}

}  // namespace
