// A run's report, written while the sessions finish: each session as it is handed on, in session
// order, and the summary at the end. The text, JSON and CSV forms share this shape.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "run_figures.h"

namespace rs::cli {

class RunReport {
 public:
  explicit RunReport(std::FILE* out) : out_(out) {}
  virtual ~RunReport() = default;
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  virtual void Session(const SessionResult& r) = 0;
  virtual void End(const RunOutcome& outcome) = 0;

  // Why a write to the output failed (a closed pipe, a full disk); empty while every one succeeded.
  const std::string& failure() const { return failure_; }

 protected:
  void Put(std::string_view text);
  void Flush();

 private:
  std::FILE* out_;
  std::string failure_;
};

}  // namespace rs::cli
