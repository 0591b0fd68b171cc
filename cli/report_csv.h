// One CSV row per session with its headline figures, for spreadsheets and scripts.
#pragma once

#include <string>

#include "run_figures.h"

namespace rs::cli {

// A header row, then the sessions in order. The stop message is quoted, its line breaks as blanks.
std::string CsvReport(const RunOutcome& outcome);

}  // namespace rs::cli
