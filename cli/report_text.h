// The summary a person reads at a glance: each session, the bets that took action, and for several
// sessions the distribution of the final bankroll.
#pragma once

#include <cstdio>
#include <memory>

#include "run_report.h"

namespace rs::cli {

// The notice of a run that let bankrolls go below zero comes first.
std::unique_ptr<RunReport> TextReport(std::FILE* out, bool negativeBankrollAllowed);

// The lines that say a run let bankrolls go below zero, so its ruin figures mean the max loss limit
// only; empty when it did not.
std::string NegativeBankrollNotice(bool allowed);

// The lines that say a run let bankrolls go below zero, so its ruin figures mean the max loss limit
// only; empty when it did not.
std::string NegativeBankrollNotice(bool allowed);

}  // namespace rs::cli
