// The engine's folders call downward only, in the order the README's layout section gives. Every
// #include of every engine file is read and checked against that order, so a function that climbs a
// layer fails here instead of in a design review.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource(RAVELSTONE_SOURCE_DIR);
constexpr std::string_view kOrderSentence = "The engine's folders call downward only:";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders named in backticks (`table/`) in the paragraph that states the order, bottom first.
std::vector<std::string> FolderOrder(const std::string& readme) {
  const size_t start = readme.find(kOrderSentence);
  if (start == std::string::npos) return {};
  const size_t end = readme.find("\n\n", start);
  const std::string paragraph = readme.substr(start, end - start);
  std::vector<std::string> order;
  for (size_t open = paragraph.find('`'); open != std::string::npos;) {
    const size_t close = paragraph.find('`', open + 1);
    if (close == std::string::npos) break;
    const std::string name = paragraph.substr(open + 1, close - open - 1);
    if (name.size() > 1 && name.back() == '/') order.push_back(name.substr(0, name.size() - 1));
    open = paragraph.find('`', close + 1);
  }
  return order;
}

std::optional<size_t> Rank(const std::vector<std::string>& order, const std::string& folder) {
  const auto at = std::find(order.begin(), order.end(), folder);
  if (at == order.end()) return std::nullopt;
  return static_cast<size_t>(at - order.begin());
}

// Why `from` (a folder under engine/) may not include `target` (as written in the #include); empty
// when it may. A target without a folder is one of the engine's own top files (session.h), which
// gathers every folder's record and may be included from anywhere.
std::string Climb(const std::vector<std::string>& order, const std::string& from, const std::string& target) {
  const size_t slash = target.find('/');
  if (slash == std::string::npos) return {};
  const std::string to = target.substr(0, slash);
  const std::optional<size_t> fromRank = Rank(order, from);
  const std::optional<size_t> toRank = Rank(order, to);
  if (!fromRank) return from + "/ is not in the README's folder order";
  if (!toRank) return to + "/ is not in the README's folder order";
  if (*toRank > *fromRank) return from + "/ lies below " + to + "/";
  return {};
}

// The quoted #include targets of a file, with their line numbers.
std::vector<std::pair<int, std::string>> Includes(const fs::path& file) {
  std::vector<std::pair<int, std::string>> found;
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) continue;
    const size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
    const size_t open = line.find('"', word);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close != std::string::npos) found.emplace_back(number, line.substr(open + 1, close - open - 1));
  }
  return found;
}

std::vector<std::string> Order() {
  return FolderOrder(ReadText(kSource / "README.md"));
}

TEST(LayerOrder, TheReadmeNamesEveryEngineFolderOnce) {
  const std::vector<std::string> order = Order();
  ASSERT_FALSE(order.empty()) << "README.md has no paragraph starting \"" << kOrderSentence << "\"";
  for (const auto& entry : fs::directory_iterator(kSource / "engine")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_EQ(std::count(order.begin(), order.end(), folder), 1) << "engine/" << folder << "/";
  }
}

TEST(LayerOrder, NoEngineFileIncludesFromAFolderAboveItsOwn) {
  const std::vector<std::string> order = Order();
  ASSERT_FALSE(order.empty());
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "engine")) {
    const fs::path relative = fs::relative(entry.path(), kSource / "engine");
    if (!entry.is_regular_file() || std::distance(relative.begin(), relative.end()) < 2) continue;
    const std::string ext = relative.extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    const std::string from = relative.begin()->string();
    for (const auto& [line, target] : Includes(entry.path())) {
      const std::string why = Climb(order, from, target);
      EXPECT_TRUE(why.empty()) << "engine/" << relative.string() << ":" << line << " includes " << target
                               << ": " << why;
    }
  }
  EXPECT_GT(files, 0);
}

TEST(LayerOrder, TheCheckKnowsAClimbFromAStepDown) {
  const std::vector<std::string> order = FolderOrder(
      "Intro.\n\nThe engine's folders call downward only: `platform/` at the bottom, then `table/` and "
      "`game/`, with `play/` on top; `session.h` gathers them.\n\nNames: `other/` is not in it.\n");
  ASSERT_EQ(order, (std::vector<std::string>{"platform", "table", "game", "play"}));
  struct Case {
    const char* from;
    const char* target;
    bool climbs;
  };
  const Case cases[] = {
      {"table", "game/status_strip.h", true}, {"platform", "table/bets.h", true},
      {"game", "table/bets.h", false},        {"play", "platform/money.h", false},
      {"table", "table/chips.h", false},      {"table", "session.h", false},
      {"table", "other/thing.h", true},       {"other", "table/bets.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!Climb(order, c.from, c.target).empty(), c.climbs) << c.from << " -> " << c.target;
}

}  // namespace
