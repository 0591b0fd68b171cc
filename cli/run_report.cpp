/*
 * Sends report text to a stdio stream and remembers the first failure: after one, later writes and
 * flushes do nothing, so the reason kept is the original.
 */
#include "run_report.h"

#include <cerrno>
#include <system_error>

namespace rs::cli {

void RunReport::Put(std::string_view text) {
  if (!failure_.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size())
    failure_ = std::error_code(errno != 0 ? errno : EIO, std::generic_category()).message();
}

void RunReport::Flush() {
  if (!failure_.empty()) return;
  errno = 0;
  if (std::fflush(out_) != 0)
    failure_ = std::error_code(errno != 0 ? errno : EIO, std::generic_category()).message();
}

}  // namespace rs::cli
