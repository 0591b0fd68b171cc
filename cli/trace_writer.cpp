/*
 * Produces a session's CSV trace and works out the file name for each session. The constructor
 * opens the atomic writer and puts the header in a memory buffer, Row adds to it, Flush hands it
 * to the writer, and Finish flushes the rest and commits. They share one error code: once it is
 * set, rows are dropped, nothing is committed and Finish reports it.
 */
#include "trace_writer.h"

#include <cinttypes>
#include <cstdio>
#include <span>

#include "platform/number_format.h"
#include "report_figures.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs::cli {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPlaceholder = "{session}";
constexpr size_t kBufferBytes = 64 * 1024;
constexpr const char* kHeader =
    "roll,die_one,die_two,point_before,point_after,bankroll,on_layout,free_to_bet,bankroll_change,bets\n";

// "Pass Line=10;Pass Line Odds=20": the bets holding money, by index. No bet name holds a comma or
// a quote, so the field needs no quoting.
void AppendBets(std::string& row, const Table& t) {
  bool first = true;
  for (int i = 1; i <= kBetCount; ++i) {
    const int32_t amount = t.BetAmount[static_cast<size_t>(i)];
    if (amount == 0) continue;
    if (!first) row += ';';
    first = false;
    row += t.BetName[static_cast<size_t>(i)];
    row += '=';
    row += std::to_string(amount);
  }
}

}  // namespace

fs::path TracePathFor(const fs::path& pattern, int32_t k) {
  std::string name = pattern.string();
  const std::string number = std::to_string(k + 1);
  // The number holds digits only, so searching again from the same place cannot find it and the
  // loop ends. For k = 0, "a{session}.csv" becomes "a1.csv".
  for (size_t at = name.find(kPlaceholder); at != std::string::npos; at = name.find(kPlaceholder, at))
    name.replace(at, kPlaceholder.size(), number);
  return name;
}

bool HasSessionPlaceholder(const fs::path& pattern) {
  return pattern.string().find(kPlaceholder) != std::string::npos;
}

std::string TraceTargetProblem(const fs::path& target) {
  std::error_code ec;
  AtomicFileWriter probe;  // its temporary file is removed when it goes
  if (probe.Open(target, ec)) return {};
  return target.string() + ": " + ec.message();
}

TraceWriter::TraceWriter(const fs::path& target) : target_(target) {
  // Row flushes only after appending, so the buffer passes the threshold by part of a row; the
  // extra room spares a reallocation then.
  buffer_.reserve(kBufferBytes + 1024);
  if (file_.Open(target, failure_)) buffer_ = kHeader;
}

void TraceWriter::Row(const Session& s) {
  if (failure_) return;
  const Table& t = s.table;
  const int32_t bankroll = Bankroll(t);
  char numbers[160];
  // The change is subtracted in 64 bits, so two distant 32-bit bankrolls cannot overflow it.
  std::snprintf(numbers, sizeof numbers, "%" PRId32 ",%d,%d,%d,%d,%" PRId32 ",%s,%s,%" PRId64 ",",
                s.stats.RollCount[0], s.dice.DieOne, s.dice.DieTwo, s.roll.RollPoint, t.Point, bankroll,
                PlainNumber(MoneyValue(t.TotalBets)).c_str(),
                PlainNumber(MoneyValue(bankroll - t.TotalBets)).c_str(),
                static_cast<int64_t>(bankroll) - s.roll.TableBeforeRoll[bet::kBankroll]);
  buffer_ += numbers;
  AppendBets(buffer_, t);
  buffer_ += '\n';
  if (buffer_.size() >= kBufferBytes) Flush();
}

void TraceWriter::Flush() {
  const auto* bytes = reinterpret_cast<const uint8_t*>(buffer_.data());
  if (!failure_) file_.Write(std::span<const uint8_t>(bytes, buffer_.size()), failure_);
  // Emptied after a failure too; those rows are lost.
  buffer_.clear();
}

std::string TraceWriter::Finish() {
  Flush();
  if (!failure_) file_.Commit(failure_);
  return failure_ ? target_.string() + ": " + failure_.message() : std::string();
}

}  // namespace rs::cli
