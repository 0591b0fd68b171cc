/*
 * Sets session settings from "NAME=VALUE" text and checks both the stored value and the exact
 * wording of a refusal. An empty string means success; otherwise the text says what was wrong and
 * the setting keeps its old value. A single setting is checked as it is applied, while a list of
 * them has the table limits compared only at the end. Nearly every case gets a new session, so the
 * expected values can rely on the start-up settings.
 */
#include "config/setting_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"

namespace rs {
namespace {

using Reader = std::function<double(const Session&)>;

// The reader returns a double for every kind of setting, so flags compare as 0 or 1 and whole
// numbers and rates share one column.
struct AcceptedCase {
  std::string assignment;
  Reader read;
  double expected;
};

TEST(SettingNames, AcceptedValuesReachTheSession) {
  // Beside plain values, the cases cover what the syntax allows: names in any letter case, spaces
  // around the equals sign and in lists, yes and off for flags, and "+1e3" for a whole number. For
  // the lists, one entry stands for the rest, such as the third of CompBetMask.
  const std::vector<AcceptedCase> cases = {
      {"TableMinimum=5", [](const Session& s) { return s.table.TableMinimum; }, 5},
      {"tableminimum = 25", [](const Session& s) { return s.table.TableMinimum; }, 25},
      {"TABLEMAXIMUM=5000", [](const Session& s) { return s.table.TableMaximum; }, 5000},
      {"OddsMultiple6and8=5.5", [](const Session& s) { return s.table.OddsMultiple6and8; }, 5.5},
      {"BuyVigRate=0.04", [](const Session& s) { return s.table.BuyVigRate; }, 0.04},
      {"LayVigUpFront=false", [](const Session& s) { return s.table.LayVigUpFront; }, 0},
      {"AllowPutBets=yes", [](const Session& s) { return s.table.AllowPutBets; }, 1},
      {"AllowNegativeBankroll=off", [](const Session& s) { return s.table.AllowNegativeBankroll; }, 0},
      {"BarNumber=2", [](const Session& s) { return s.table.BarNumber; }, 2},
      {"FieldRule=3", [](const Session& s) { return s.table.FieldRule; }, 3},
      {"SettleMode=5", [](const Session& s) { return s.table.SettleMode; }, 5},
      {"BankLimit=2000", [](const Session& s) { return s.table.BankLimit; }, 2000},
      {"BeginningBankroll=-500", [](const Session& s) { return s.game.BeginningBankroll; }, -500},
      {"BeginningBankroll=+1e3", [](const Session& s) { return s.game.BeginningBankroll; }, 1000},
      {"NewGameBankrollRule=2", [](const Session& s) { return s.game.NewGameBankrollRule; }, 2},
      {"RollsPerHour=60", [](const Session& s) { return s.stats.RollsPerHour; }, 60},
      {"CompBetMask=-1,0,7", [](const Session& s) { return s.stats.CompBetMask[2]; }, 7},
      {"RngChoice=2", [](const Session& s) { return s.dice.RngChoice; }, 2},
      {"ChipValues=2,10,50,200,1000", [](const Session& s) { return s.table.BetAmount[bet::kChipRack + 4]; },
       1000},
      {"StopConditions=0, 9,16", [](const Session& s) { return s.autoPlay.StopConditions[9]; }, 1},
      {"AutoTakeFullOdds=1", [](const Session& s) { return s.table.AutoTakeFullOdds; }, 1},
      {"PositiveColour=0", [](const Session& s) { return s.windows.PositiveColour; }, 0},
  };
  for (const AcceptedCase& c : cases) {
    HeadlessFrontend fe;
    Session s(fe);
    EXPECT_EQ(ApplySettingAssignment(s, c.assignment), "") << c.assignment;
    EXPECT_DOUBLE_EQ(c.read(s), c.expected) << c.assignment;
  }
}

TEST(SettingNames, StopConditionsNoneClearsTheList) {
  HeadlessFrontend fe;
  Session s(fe);
  // Two entries are switched on first, so that "none" has something to clear; on an empty list the
  // test would pass without it.
  ASSERT_EQ(ApplySettingAssignment(s, "StopConditions=1,2"), "");
  ASSERT_EQ(ApplySettingAssignment(s, "StopConditions=none"), "");
  for (const bool entry : s.autoPlay.StopConditions)
    EXPECT_FALSE(entry);
}

struct RefusedCase {
  std::string assignment;
  std::string reason;  // a part of the error
  Reader read;         // the setting, which keeps its start-up value
  double unchanged;
};

TEST(SettingNames, BadValuesAreRefusedWithWhatTheSettingAccepts) {
  const Reader minimum = [](const Session& s) { return s.table.TableMinimum; };
  // 0 and 10000000 lie just outside the range. Text that is only partly a number, such as "12abc"
  // or "0x10", is refused whole and not read up to the bad character. NaN compares false with both
  // limits, so a plain too-low or too-high test would let it pass.
  const std::vector<RefusedCase> cases = {
      {"TableMinimum=0", "TableMinimum=0 refused: expected 1..9999999", minimum, 1},
      {"TableMinimum=10000000", "expected 1..9999999", minimum, 1},
      {"TableMinimum=2.5", "expected 1..9999999", minimum, 1},
      {"TableMinimum=12abc", "expected 1..9999999", minimum, 1},
      {"TableMinimum=", "expected 1..9999999", minimum, 1},
      {"TableMinimum=0x10", "expected 1..9999999", minimum, 1},
      {"BarNumber=7", "the bar number is 2 or 12", [](const Session& s) { return s.table.BarNumber; }, 12},
      {"AllowPutBets=maybe", "expected 0 or 1", [](const Session& s) { return s.table.AllowPutBets; }, 0},
      {"OddsMultiple6and8=inf", "expected 0..1000",
       [](const Session& s) { return s.table.OddsMultiple6and8; }, 2.5},
      {"OddsMultiple6and8=nan", "expected 0..1000",
       [](const Session& s) { return s.table.OddsMultiple6and8; }, 2.5},
      {"BuyVigRate=5", "expected 0..1", [](const Session& s) { return s.table.BuyVigRate; }, 0.05},
      {"SettleMode=6", "expected 0..5", [](const Session& s) { return s.table.SettleMode; }, 0},
      {"ChipValues=1,5,25", "expected five whole numbers",
       [](const Session& s) { return s.table.BetAmount[bet::kChipRack + 2]; }, 25},
      {"ChipValues=1,5,0,100,500", "expected five whole numbers",
       [](const Session& s) { return s.table.BetAmount[bet::kChipRack + 2]; }, 25},
      {"StopConditions=3,17", "expected entries 0..16",
       [](const Session& s) { return s.autoPlay.StopConditions[3]; }, 0},
      {"ChipSound=1", "only 0 sound files of this kind were found",
       [](const Session& s) { return s.sound.ChipSound; }, 0},
  };
  for (const RefusedCase& c : cases) {
    HeadlessFrontend fe;
    Session s(fe);
    // The second call sits in the failure message and runs only when the check fails.
    EXPECT_NE(ApplySettingAssignment(s, c.assignment).find(c.reason), std::string::npos)
        << c.assignment << ": " << ApplySettingAssignment(s, c.assignment);
    // In "StopConditions=3,17" entry 3 is valid but must stay off: a list is applied as a whole or
    // not at all.
    EXPECT_DOUBLE_EQ(c.read(s), c.unchanged) << c.assignment;
  }
}

TEST(SettingNames, EveryListedSettingIsFoundInAnyCaseAndSaysWhatItAccepts) {
  HeadlessFrontend fe;
  Session s(fe);
  ASSERT_FALSE(SettingList().empty());
  for (const SettingInfo& info : SettingList()) {
    std::string upper(info.name);
    // The cast to unsigned char is required, because toupper is undefined for negative values and
    // char may be signed.
    for (char& c : upper)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "?" suits none of the settings, so each one answers with its accepted values and nothing is
    // changed, which is why one session serves the whole loop. The reply uses the listed spelling,
    // not the capitals passed in.
    const std::string error = ApplySetting(s, upper, "?");
    EXPECT_EQ(error, std::string(info.name) + "=? refused: expected " + std::string(info.values))
        << info.name;
  }
}

struct UnknownCase {
  std::string name;
  std::string suggestion;
};

TEST(SettingNames, UnknownNamesSuggestCloseOnes) {
  // A wrong letter, an underscore, a cut-off name and an abbreviation are near enough for a
  // suggestion. "Zebra" resembles nothing, so the answer lists the settings instead.
  const std::vector<UnknownCase> cases = {
      {"TableMinimun", "did you mean TableMinimum"},
      {"table_maximum", "did you mean TableMaximum"},
      {"OddsMultiple6", "OddsMultiple6and8"},
      {"RollsPerHr", "RollsPerHour"},
      {"Zebra", "the settings are TableMinimum, TableMaximum,"},
  };
  for (const UnknownCase& c : cases) {
    HeadlessFrontend fe;
    Session s(fe);
    const std::string error = ApplySetting(s, c.name, "1");
    EXPECT_EQ(error.rfind("unknown setting \"" + c.name + "\"", 0), 0u) << error;
    EXPECT_NE(error.find(c.suggestion), std::string::npos) << error;
  }
  HeadlessFrontend fe;
  Session s(fe);
  // Without an equals sign the form is refused, even though the name is a known one.
  EXPECT_NE(ApplySettingAssignment(s, "TableMinimum").find("expected NAME=VALUE"), std::string::npos);
}

TEST(SettingNames, LimitsAreCheckedTogetherOnceAllAreSet) {
  HeadlessFrontend fe;
  Session s(fe);
  // The minimum may pass the old maximum on the way, as long as the end result holds.
  EXPECT_EQ(ApplySettings(s, {"TableMinimum=2000", "TableMaximum=3000"}), "");
  // Both values are in force. Checked one at a time, the minimum of 2,000 would have failed
  // against the start-up maximum of 1,000.
  EXPECT_EQ(s.table.TableMinimum, 2000);
  EXPECT_EQ(s.table.TableMaximum, 3000);

  HeadlessFrontend fe2;
  Session s2(fe2);
  // The same minimum alone leaves the maximum at 1,000, so the check at the end fails and names
  // both values.
  EXPECT_EQ(ApplySettings(s2, {"TableMinimum=2000"}),
            "TableMaximum (1000) must be at least TableMinimum (2000)");
  // An unknown name is reported even when a valid assignment comes before it in the list.
  EXPECT_NE(ApplySettings(s2, {"TableMaximum=5", "Bogus=1"}).find("unknown setting \"Bogus\""),
            std::string::npos);
}

TEST(SettingNames, NegativeBankrollCannotBeForbiddenWhileTheGameNeedsIt) {
  struct Case {
    int32_t bankroll;
    double totalBets;
    std::string reason;  // empty: accepted
  };
  // Bets equal to the bankroll are still accepted, 100 against 100; only bets above it, or a
  // bankroll already below zero, need the permission to stay.
  const std::vector<Case> cases = {
      {-1, 0, "the bankroll is negative"},
      {100, 150, "the current bets exceed the bankroll"},
      {100, 100, ""},
  };
  for (const Case& c : cases) {
    HeadlessFrontend fe;
    Session s(fe);
    // Bankroll and total are written directly, which allows states such as bets of 150 on 100
    // without playing towards them.
    s.table.BetAmount[bet::kBankroll] = c.bankroll;
    s.table.TotalBets = c.totalBets;
    const std::string error = ApplySetting(s, "AllowNegativeBankroll", "0");
    if (c.reason.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_FALSE(s.table.AllowNegativeBankroll);
    } else {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_TRUE(s.table.AllowNegativeBankroll);
    }
  }
}

TEST(SettingNames, VigChangesRecomputeTheCommissionOnTheTableOrLeaveItAsItWas) {
  // $40 laid against the 4 wins $20; 5% of that is $1 charged up front, 10% is $2.
  const auto layFortyOnFour = [](Session& s, int32_t bankroll) {
    // With a negative bankroll forbidden, the bets and their commission must fit in the bankroll,
    // and that is what can make a higher rate fail.
    s.table.AllowNegativeBankroll = false;
    s.table.BetAmount[bet::kBankroll] = bankroll;
    s.table.BetAmount[bet::kLay4] = 40;
    s.table.LayVig[bet::kLay4] = 1;
    // The total includes commission charged up front: 40 for the bet and 1 for the vig. It has to
    // agree with the two fields above.
    s.table.TotalBets = 41;
  };
  HeadlessFrontend fe;
  Session s(fe);
  layFortyOnFour(s, 100);
  // The new rate reaches the bet already on the table: the vig goes from 1 to 2 and the total from
  // 41 to 42. Turning the up-front charge off then takes the 2 out again and leaves 40.
  EXPECT_EQ(ApplySetting(s, "LayVigRate", "0.1"), "");
  EXPECT_DOUBLE_EQ(s.table.LayVig[bet::kLay4], 2);
  EXPECT_DOUBLE_EQ(s.table.TotalBets, 42);
  EXPECT_EQ(ApplySetting(s, "LayVigUpFront", "0"), "");
  EXPECT_DOUBLE_EQ(s.table.TotalBets, 40);

  HeadlessFrontend fe2;
  Session tight(fe2);
  // A bankroll of 41 covers the present total exactly, so the one dollar more that the 10% rate
  // asks for does not fit.
  layFortyOnFour(tight, 41);
  EXPECT_NE(ApplySetting(tight, "LayVigRate", "0.1").find("commission charged up front"), std::string::npos);
  // The rate, the vig and the total all have to return to their old values; a rate kept without
  // its commission would leave them out of step.
  EXPECT_DOUBLE_EQ(tight.table.LayVigRate, 0.05);
  EXPECT_DOUBLE_EQ(tight.table.LayVig[bet::kLay4], 1);
  EXPECT_DOUBLE_EQ(tight.table.TotalBets, 41);
}

TEST(SettingNames, GeneratorsByName) {
  // Names count generators from 1 but the stored choice counts from 0, so "5" gives 4. Letter case
  // and surrounding spaces do not matter, and one generator may have several names: "RNG #3" and
  // "lcg" are both choice 2.
  const std::vector<std::pair<std::string, int16_t>> known = {
      {"rng1", 0}, {"RNG2", 1}, {"RNG #3", 2}, {"lcg", 2},
      {"ran2", 3}, {"Ran1", 4}, {"5", 4},      {" library ", 0},
  };
  for (const auto& [name, choice] : known)
    EXPECT_EQ(GeneratorByName(name), std::optional<int16_t>(choice)) << name;
  // Numbers just outside the range on both sides, an empty name and a near miss such as "ran3"
  // give no choice at all, not a default.
  for (const std::string name : {"rng6", "0", "", "RNG #0", "ran3"})
    EXPECT_EQ(GeneratorByName(name), std::nullopt) << name;
  EXPECT_EQ(GeneratorDisplayName(4), "RNG #5");
  EXPECT_NE(GeneratorNamesHelp().find("rng3 (RNG #3, lcg)"), std::string::npos);
}

}  // namespace
}  // namespace rs
