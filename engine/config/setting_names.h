// Every setting a batch run may change, by its name in the engine (`--set NAME=VALUE`), and the
// names of the five generators (`--generator NAME`).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

struct Session;

// One setting as the help lists it.
struct SettingInfo {
  std::string_view name;     // the engine name, e.g. "TableMinimum"
  std::string_view values;   // what it accepts, e.g. "1..9999999"
  std::string_view meaning;  // one line for the help
};

// Every setting that can be set by name, in the order the help lists them.
std::span<const SettingInfo> SettingList();

// Why a setting was not applied.
enum class SettingRefusal {
  None,          // applied
  UnknownName,   // no setting has the name
  BadValue,      // the text is not a value the setting accepts
  GameForbids,   // the game in progress forbids the value (checked before it is stored)
  TableForbids,  // the value was tried and would put the bets on the table beyond what is allowed
};

struct SettingResult {
  SettingRefusal refusal = SettingRefusal::None;
  std::string reason;  // for display; empty when applied
};

// Sets one setting from its text; the name matches in any case. When refused the session is
// unchanged and the reason says why (an unknown name, with the close names; a bad value, with what
// the setting accepts).
SettingResult SetSetting(Session& s, std::string_view name, std::string_view value);

// SetSetting's reason: empty when the setting was applied.
[[nodiscard]] std::string ApplySetting(Session& s, std::string_view name, std::string_view value);

// The range a numeric setting accepts, for the boxes that type it; none for an unknown name.
struct SettingRange {
  double min = 0;
  double max = 0;
};
std::optional<SettingRange> RangeOfSetting(std::string_view name);

// One "NAME=VALUE" as given to --set.
[[nodiscard]] std::string ApplySettingAssignment(Session& s, std::string_view assignment);

// The rules that tie settings together (TableMaximum at least TableMinimum), checked once every
// setting of a run is in; empty when they hold.
[[nodiscard]] std::string CheckSettingsTogether(const Session& s);

// Every assignment in order, then the check above; the first refusal is returned (the session may
// then hold the assignments before it). Empty when all were applied.
[[nodiscard]] std::string ApplySettings(Session& s, const std::vector<std::string>& assignments);

// The generator of a name: "rng1".."rng5", "1".."5", the list entries "RNG #1".."RNG #5", or
// "library", "platform", "lcg", "ran2", "ran1" (any case). Its RngChoice 0..4, or none.
std::optional<int16_t> GeneratorByName(std::string_view name);

// The list entry of a generator, "RNG #1".."RNG #5".
std::string GeneratorDisplayName(int16_t rngChoice);

// The names --generator accepts, for the help and for the error of an unknown one.
std::string GeneratorNamesHelp();

}  // namespace rs
