// The comps estimate: what the casino would return for the play recorded in the statistics.
#pragma once

#include <array>
#include <string>

#include "session.h"

namespace rs {

struct CompsEstimate {
  double wagered = 0;
  double decisions = 0;
  double averageBet = 0;   // 0 without decisions
  double theoretical = 0;  // the house's expected win on the counted wagers
  double hours = 0;
  double betHours = 0;   // 0 without decisions
  double compValue = 0;  // 0 when the basis or the percentage is not positive
  bool operator==(const CompsEstimate&) const = default;
};

// Over the bets selected by CompBetMask (bets 1..31 are bits 0..30 of mask 0, bets 32..62 of mask 1,
// bets 63..83 bits 0..20 of mask 2; bit 31 is never used), from the player's own decided wagers.
CompsEstimate ComputeComps(const Session& s);
// The same over the given statistics (a session's own play, say), with the table's rules.
CompsEstimate ComputeComps(const Table& table, const Stats& st);

// The figures as shown: the Comps tab's six (wagered, decisions, average bet, theoretical loss,
// bet-hours, comp value) with the theoretical loss's palette colour, and the summary's comp value.
struct CompsTexts {
  std::array<std::string, 6> figures;
  int theoreticalColour = 1;
  std::string summary;
};

CompsTexts FormatComps(const CompsEstimate& e);

}  // namespace rs
