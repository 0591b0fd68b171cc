// The fuzz targets' corpus, replayed through every reader's check: the inputs that reached new
// parts of a reader when it was fuzzed, so that a reader that fails on one of them never lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "reader_checks.h"
#include "temp_folder.h"

namespace rs::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(RAVELSTONE_SOURCE_DIR) / "fuzz" / "corpus";

class FuzzCorpus : public testing::TestWithParam<Reader> {};

TEST_P(FuzzCorpus, EveryKeptInputHolds) {
  const Reader& reader = GetParam();
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(kCorpus / reader.name))
    inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no corpus for " << reader.name;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    TempFolder folder;
    std::vector<uint8_t> bytes;
    std::error_code ec;
    ASSERT_TRUE(ReadWholeFile(input, 100 * 1024, bytes, ec)) << ec.message();
    EXPECT_TRUE(reader.check(bytes, folder.path));
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rs::fuzz
