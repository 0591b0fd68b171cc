// One CSV row per session with its headline figures, for spreadsheets and scripts.
#pragma once

#include <cstdio>
#include <memory>

#include "run_report.h"

namespace rs::cli {

// A header row, then the sessions in order. The stop message is quoted, its line breaks as blanks.
std::unique_ptr<RunReport> CsvReport(std::FILE* out);

}  // namespace rs::cli
