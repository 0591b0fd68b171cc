// The summary a person reads at a glance: each session, the bets that took action, and for several
// sessions the distribution of the final bankroll.
#pragma once

#include <cstdio>
#include <memory>

#include "run_report.h"

namespace rs::cli {

std::unique_ptr<RunReport> TextReport(std::FILE* out);

}  // namespace rs::cli
