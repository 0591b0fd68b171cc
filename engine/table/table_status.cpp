/*
 * Rewrites the amount box's text from the bet's amount, even while hidden, and settles StatusBet
 * before requesting the repaint.
 */
#include "table/table_status.h"

#include "platform/number_format.h"
#include "session.h"

namespace rs {

void ShowTableStatus(Session& s) {
  Table& t = s.table;
  AmountBox& box = t.amountBox;
  if (IsPosition(box.BetIndex)) box.text = PlainNumber(t.BetAmount[box.BetIndex]);
  t.StatusBet = box.shown ? box.BetIndex : t.HoverBet;
  s.frontend->RequestRepaint();
}

}  // namespace rs
