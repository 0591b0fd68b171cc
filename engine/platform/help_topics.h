// The topics of the help file, by the context numbers the system has always opened them with. The
// pages in assets/help are named by these numbers; a notice's help id doubles as its topic.
#pragma once

#include <cstdint>

namespace rs::help_topic {

// Topics 1..83 are the bets', numbered by their BetIndex; the tools' (89..91) by their click codes.
inline constexpr int32_t ForBet(int betIndex) {
  return betIndex;
}

inline constexpr int32_t kGeneral = 0;  // a notice without a topic of its own
inline constexpr int32_t kPuck = 95;
inline constexpr int32_t kChipRack = 96;
inline constexpr int32_t kGameFiles = 105;
inline constexpr int32_t kHotKeys = 110;
inline constexpr int32_t kLimits = 130;  // configuration, limits and bankroll
inline constexpr int32_t kDice = 205;
inline constexpr int32_t kDiceRollFiles = 210;
inline constexpr int32_t kAutoPlay = 215;
inline constexpr int32_t kBuying = 225;
inline constexpr int32_t kContractBets = 250;
inline constexpr int32_t kStickmanPanel = 275;  // the stickman and the hop panel
inline constexpr int32_t kSummary = 305;
inline constexpr int32_t kBankroll = 310;  // the bankroll history and its graph
inline constexpr int32_t kRollTable = 315;
inline constexpr int32_t kRollFrequency = 320;
inline constexpr int32_t kBetResults = 322;
inline constexpr int32_t kBetTrend = 325;
inline constexpr int32_t kChipStacks = 330;
inline constexpr int32_t kFlags = 335;
inline constexpr int32_t kPressAndParlay = 500;
inline constexpr int32_t kCallOnOff = 508;
inline constexpr int32_t kPutBets = 510;
inline constexpr int32_t kHyperDrive = 540;
inline constexpr int32_t kAutoBetMessages = 550;
inline constexpr int32_t kAutoBetLabels = 554;
inline constexpr int32_t kAutoBetCheck = 556;
inline constexpr int32_t kAutoBetFlags = 558;
inline constexpr int32_t kAutoBetFiles = 600;
inline constexpr int32_t kFindLines = 620;
inline constexpr int32_t kSteps = 630;
inline constexpr int32_t kAutoBetting = 640;
inline constexpr int32_t kContents = 1000;
inline constexpr int32_t kPlaying = 1001;
inline constexpr int32_t kFigures = 1002;  // how the figures are worked out
inline constexpr int32_t kIndex = 1003;

}  // namespace rs::help_topic
