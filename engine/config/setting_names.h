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

// Sets one setting from its text; the name matches in any case. Returns the reason when refused
// (an unknown name, with the close names; a bad value, with what the setting accepts), and then
// the session is unchanged; an empty text when the setting was applied.
[[nodiscard]] std::string ApplySetting(Session& s, std::string_view name, std::string_view value);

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
