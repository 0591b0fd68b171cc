// The summary: rolls and hours, the bankroll's high, low and average, the decisions by count and
// by amount with their net, the shooters' hands and the comp value, as the window and report show them.
#pragma once

#include <array>
#include <string>

#include "session.h"
#include "stats/shown_figures.h"

namespace rs {

// Decided, won and lost, by count or by amount, with the net and its share of what was decided.
struct DecisionTotals {
  std::string decided;
  std::string won;
  std::string lost;
  ShownFigure net;         // light blue when the net is at least zero, else light red
  ShownFigure share;       // net / decided with "#,#.00%;-#,#.00%;0%"
  std::string netCaption;  // "Net loss:" when the share is negative, else "Net win:"
};

struct HandLine {
  const char* label;
  std::string value;
};

inline constexpr int kSummaryHandLines = 15;

struct SummaryFigures {
  std::string rolls;
  std::string rollsPerHour;
  std::string hours;
  ShownFigure high;
  ShownFigure current;
  ShownFigure low;
  ShownFigure average;  // BankrollSum / rolls, 0 without rolls
  DecisionTotals count;
  DecisionTotals amount;
  std::array<HandLine, kSummaryHandLines> hands{};  // in the order the report prints them
  std::string compValue;                            // "$#,0.00;-#,#.00;0"
};

DecisionTotals ComputeDecisionTotals(double decided, double won, double lost);

SummaryFigures ComputeSummary(Session& s);

}  // namespace rs
