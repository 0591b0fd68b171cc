/*
 * Filters, counts and titles table notices; ShowNotice itself tests no category, so a caller that
 * skips CategoryOn shows its message even during Hyper-Drive.
 */
#include "table/bet_messages.h"

#include "session.h"

namespace rs {

bool CategoryOn(const Session& s, int16_t category) {
  return (s.table.MessageFlags & category) != 0 && !s.run.HyperDriveRunning;
}

void ShowNotice(Session& s, std::string text, std::string title, int32_t helpId) {
  ++s.change.MessagesShown;
  ShowMessage(s, std::move(text), std::move(title), helpId, msg::kOk);
}

std::string BetTitle(const Session& s, int i) {
  return s.table.BetName[i] + " Bet";
}

}  // namespace rs
