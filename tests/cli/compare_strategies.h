// Strategy files for the comparison tests: the bench's 30-line program, and the same program with
// another pass line amount, written as ".bet" files through the engine's own saver.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "automation/auto_bet_file.h"
#include "automation/scenarios.h"
#include "table/bets.h"
#include "temp_folder.h"

namespace rs::cli_test {

inline std::string WriteProgram(const TempFolder& folder, const std::string& name, int32_t passLineAmount) {
  AutoBet program{scenario::ThirtyLineProgram().program};
  for (AutoBetLine& line : program.lines)
    if (line.target == bet::kPassLine) line.amount = passLineAmount;
  const std::filesystem::path path = folder.path / name;
  std::error_code ec;
  EXPECT_TRUE(SaveAutoBetFile(program, path, false, ec)) << ec.message();
  return path.string();
}

}  // namespace rs::cli_test
