// The whole run as one JSON document for scripts: the settings, every session and the aggregate.
#pragma once

#include <string>

#include "run_figures.h"

namespace rs::cli {

std::string JsonReport(const PreparedRun& run, const RunOutcome& outcome);

}  // namespace rs::cli
