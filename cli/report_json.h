// The whole run as one JSON document for scripts: the settings, every session and the aggregate.
// The document is written as the sessions finish, in the layout of a document dumped whole.
#pragma once

#include <cstdio>
#include <memory>

#include "run_report.h"

namespace rs::cli {

std::unique_ptr<RunReport> JsonReport(const PreparedRun& run, int32_t threads, std::FILE* out);

}  // namespace rs::cli
