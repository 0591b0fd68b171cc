// The summary a person reads at a glance: each session, the bets that took action, and for several
// sessions the distribution of the final bankroll.
#pragma once

#include <string>

#include "run_figures.h"

namespace rs::cli {

std::string TextReport(const RunOutcome& outcome);

}  // namespace rs::cli
