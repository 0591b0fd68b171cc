/*
 * Checks the heading text of reports: a session with no game file reads as untitled, a named one
 * shows its full path, and both end with the roll count and a twelve-hour time.
 */
#include <gtest/gtest.h>

#include "platform/headless_frontend.h"
#include "session.h"
#include "stats/report_heading.h"

namespace rs {
namespace {

TEST(ReportHeading, NamesTheGameTheRollsAndTheMoment) {
  HeadlessFrontend frontend;
  Session s(frontend);
  const CivilTime when{2026, 3, 7, 15, 5, 9};
  EXPECT_EQ(ReportTitleLine(s, when), "Ravelstone: untitled game at 0 rolls.  07-Mar-26, 3:05:09 PM");
  s.game.CurrentGameFile = "/home/player/evening.crp";
  s.stats.RollCount[0] = 1234;
  EXPECT_EQ(ReportHeading("Chip-Stack values for ", s, when),
            "Chip-Stack values for /home/player/evening.crp at 1234 rolls.  07-Mar-26, 3:05:09 PM");
}

}  // namespace
}  // namespace rs
