/*
 * Checks the expansion of double-brace tokens in help text into payoffs, house edges and table
 * settings, as read from a session's live table. The first test pins the figures of a new session,
 * the second the input that must come through unchanged, the third the figures after table fields
 * are altered. Each case builds its own session, so no altered field reaches the next one.
 */
#include "stats/help_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

// The session is built on a reference to the frontend, so the frontend must stay declared first.
struct HelpFixture {
  HeadlessFrontend fe;
  Session s{fe};
};

TEST(HelpText, TokensBecomeTheFiguresOfTheDefaultTable) {
  struct Case {
    const char* html;
    const char* expanded;
  };
  // These figures rest on the default table, so a changed default changes them. Place 6 at 7 to 6
  // wins 5 ways and loses 6: (6 - 5 * 7/6) / 11 = 1.52%. A negative edge favours the player.
  const std::vector<Case> cases = {
      {"<p>Place 6 pays {{payoff:33}}.</p>", "<p>Place 6 pays 7 to 6.</p>"},
      {"edge {{edge:33}}", "edge 1.52%"},
      {"{{edge:43}} {{edge:46}} {{edge:58}}", "1.41% 1.36% 16.67%"},
      {"{{payoff:1}}, {{payoff:71}}", "1 to 2, 30 to 1"},
      {"{{edge:25}}", "0.00%"},
      {"{{edge:7}}", "-33.33%"},
      {"{{payoff:49}}", "1 to 1 on 3, 4, 9, 10 or 11, 2 to 1 on 2, 2 to 1 on 12"},
      {"{{payoff:44}}", "2 to 1 on 4 or 10, 3 to 2 on 5 or 9, 6 to 5 on 6 or 8"},
      {"{{payoff:47}}", "1 to 2 on 4 or 10, 2 to 3 on 5 or 9, 5 to 6 on 6 or 8"},
      {"{{fulloddsedge:43}}", "0.57%"},
      {"{{setting:OddsMultiple6and8}} {{setting:BuyVigRate}} {{setting:BarNumber}}", "2.5x 5% 12"},
      {"{{setting:TableMaximum}}, put bets {{setting:AllowPutBets}}", "$1,000, put bets not allowed"},
      {"vig {{setting:LayVigUpFront}}", "vig when the bet is made"},
      {"no tokens at all", "no tokens at all"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    HelpFixture f;
    EXPECT_EQ(ExpandHelpTopic(f.s, c.html), c.expanded);
  }
}

TEST(HelpText, UnknownOrBrokenTokensStayVisible) {
  // Bet numbers outside the list, trailing characters, unknown names and unclosed braces each
  // leave the token as typed. Bet 33 has a payoff and an edge, yet no full odds figure.
  const std::vector<std::string> kept = {
      "{{payoff:0}}", "{{payoff:84}}", "{{edge:-1}}",      "{{edge:4x}}",         "{{edge:}}",
      "{{odds:43}}",  "{{payoff}}",    "{{setting:Nope}}", "{{fulloddsedge:33}}", "{{payoff:33",
      "a {{ b }} c",  "}} {{",         "{{{{}}",
  };
  for (const auto& html : kept) {
    SCOPED_TRACE(html);
    HelpFixture f;
    EXPECT_EQ(ExpandHelpTopic(f.s, html), html);
  }
  HelpFixture f;
  // A broken token does not swallow a good one after it.
  EXPECT_EQ(ExpandHelpTopic(f.s, "{{oops {{payoff:33}}"), "{{oops 7 to 6");
  // Only the inner pair of braces belongs to the token; the outer ones stay as text.
  EXPECT_EQ(ExpandHelpTopic(f.s, "{{{{payoff:33}}}}"), "{{7 to 6}}");
}

TEST(HelpText, FiguresFollowAChangedSetting) {
  struct Case {
    const char* name;
    std::function<void(Table&)> change;
    const char* html;
    const char* expanded;
  };
  // By hand, triple on 12 wins 14 + 2 + 3 = 19 units against 20 lost in 36 rolls: 1/36 = 2.78%.
  const std::vector<Case> cases = {
      {"field pays triple on 12", [](Table& t) { t.FieldRule = 2; }, "{{payoff:49}} / {{edge:49}}",
       "1 to 1 on 3, 4, 9, 10 or 11, 2 to 1 on 2, 3 to 1 on 12 / 2.78%"},
      {"field pays triple on both", [](Table& t) { t.FieldRule = 3; }, "{{edge:49}}", "0.00%"},
      {"a point of 5 fixes the line odds",
       [](Table& t) {
         // Assigning the point does not set the payoff, so the case writes both.
         t.Point = 5;
         t.PayoffNum[bet::kPassLineOdds] = 3;
         t.PayoffDen[bet::kPassLineOdds] = 2;
       },
       "{{payoff:44}}", "3 to 2"},
      {"vig charged on the win", [](Table& t) { t.BuyVigUpFront = false; },
       "{{edge:37}} {{setting:BuyVigUpFront}}", "1.67% only when the bet wins"},
      {"vig up front", [](Table&) {}, "{{edge:37}}", "4.76%"},
      {"a 4% lay vig, rounded up",
       [](Table& t) {
         t.LayVigRate = 0.04;
         t.LayVigRounding = 2;
       },
       "{{setting:LayVigRate}} {{setting:LayVigRounding}}", "4% rounded up to a whole dollar"},
      {"3-4-5x odds",
       [](Table& t) {
         // Odds add no edge, only stake: 1 + (3 * 6 + 4 * 8 + 5 * 10) / 36 = 3.78 units on
         // average, and 1.41% / 3.78 = 0.37%.
         t.OddsMultiple4and10 = 3;
         t.OddsMultiple5and9 = 4;
         t.OddsMultiple6and8 = 5;
       },
       "{{setting:OddsMultiple5and9}} {{fulloddsedge:45}}", "4x 0.37%"},
      {"a higher minimum", [](Table& t) { t.TableMinimum = 25; }, "{{setting:TableMinimum}}", "$25"},
      {"the 2 barred", [](Table& t) { t.BarNumber = 2; }, "{{setting:BarNumber}}", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HelpFixture f;
    // The change must come before the expansion, which reads the table as it then stands.
    c.change(f.s.table);
    EXPECT_EQ(ExpandHelpTopic(f.s, c.html), c.expanded);
  }
}

}  // namespace
}  // namespace rs
