// The summary a person reads at a glance: each session, the bets that took action, and for several
// sessions the distribution of the final bankroll.
#pragma once

#include <string>

#include "run_figures.h"

namespace rs::cli {

std::string TextReport(const RunOutcome& outcome);

// The lines that say a run let bankrolls go below zero, so its ruin figures mean the max loss limit
// only; empty when it did not.
std::string NegativeBankrollNotice(bool allowed);

}  // namespace rs::cli
