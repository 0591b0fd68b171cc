/*
 * Turns the sessions of several strategies into paired figures and writes them as text, JSON or
 * CSV. ComparedOf shortens each result while play goes on; when it is over, FiguresOf finds the
 * sessions that every strategy finished and lines them up, so that one position means the same
 * session in every strategy's list. The three writers only read these figures, with strategy 1 as
 * the base of every difference. The figures point into the outcome's sessions, so the outcome must
 * stay alive and unchanged while they are used.
 */
#include "compare_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

#include "platform/number_format.h"
#include "report_figures.h"
#include "report_text.h"
#include "run_figures.h"

namespace rs::cli {
namespace {

// A strategy's sessions played to their stop, by session number; none where it was interrupted
// or never started.
std::vector<const ComparedSession*> PlayedBySession(const std::vector<ComparedSession>& runs, size_t count) {
  // The session number is the index, so `count` must be above every number in `runs`. Sessions 0
  // and 2 of three give a pointer, null and a pointer, whatever order they finished in.
  std::vector<const ComparedSession*> played(count, nullptr);
  for (const ComparedSession& r : runs)
    if (r.cause != StopCause::Interrupted) played[static_cast<size_t>(r.session)] = &r;
  return played;
}

// Takes no null pointers: the caller passes only compared sessions. The order is kept, because the
// differences are paired by position.
std::vector<double> Finals(const std::vector<const ComparedSession*>& results) {
  std::vector<double> finals;
  for (const ComparedSession* r : results)
    finals.push_back(r->bankrollEnd);
  return finals;
}

// `base` holds strategy 1's final bankrolls for the same sessions in the same order. Strategy 1
// goes through here as well, against itself. Without results the sums, share and mean stay at
// their defaults.
StrategyFigures FiguresOfStrategy(const std::vector<const ComparedSession*>& results,
                                  const std::vector<double>& base) {
  StrategyFigures f;
  for (const ComparedSession* r : results) {
    f.ruined += Ruined(r->cause) ? 1 : 0;
    f.wagered += r->wagered;
    f.net += r->bankrollEnd - r->bankrollStart;
  }
  const std::vector<double> finals = Finals(results);
  if (!results.empty()) {
    const double n = static_cast<double>(results.size());
    f.riskOfRuin = static_cast<double>(f.ruined) / n;
    for (const double v : finals)
      f.meanFinal += v / n;
  }
  // A loss comes out positive: a net of -25 on 500 wagered gives 5 per 100, and a net win gives a
  // negative figure. With nothing wagered it stays empty, which the reports show as "-" or null.
  if (f.wagered > 0) f.lossPer100 = -100 * f.net / f.wagered;
  f.difference = PairDifferences(base, finals);
  return f;
}

// The values pass through C varargs, so strings must come as c_str() and every type must match the
// format. At most 511 characters are kept.
std::string Line(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string Heading(const CompareOutcome& outcome, const CompareFigures& figures) {
  const size_t compared = figures.compared.size();
  // A roll count of 0 means that no limit was set.
  const std::string length =
      outcome.rolls > 0 ? " of up to " + Count(outcome.rolls) + " rolls" : " played to the game's own stops";
  std::string text = "Comparison of " + std::to_string(outcome.strategies.size()) +
                     " strategies on the same dice: " + std::to_string(compared) + " session" +
                     (compared == 1 ? "" : "s") + length;
  if (compared > 0) {
    // The compared sessions are in rising order, so the first and last give the ends of the seed
    // range. Both exist because every strategy has one result for each compared session.
    const ComparedSession& first = *figures.results[0].front();
    const ComparedSession& last = *figures.results[0].back();
    text += compared == 1 ? ", seed " + std::to_string(first.seed)
                          : ", seeds " + std::to_string(first.seed) + " to " + std::to_string(last.seed);
  }
  text += "\n";
  if (outcome.interrupted) text += "Interrupted: only the sessions every strategy finished are compared.\n";
  return text + "\n";
}

// Wide enough for the longest file name given.
int NameWidth(const CompareOutcome& outcome) {
  // The heading "strategy" is 8 characters long, so the column is never narrower than that.
  size_t width = 8;
  for (const std::string& name : outcome.strategies)
    width = std::max(width, name.size());
  return static_cast<int>(width);
}

std::string StrategyTable(const CompareOutcome& outcome, const CompareFigures& figures) {
  const int w = NameWidth(outcome);
  std::string text = Line("%3s  %-*s %12s %14s %16s %14s\n", "#", w, "strategy", "risk of ruin", "mean final",
                          "wagered/session", "loss per $100");
  for (size_t k = 0; k < figures.strategies.size(); ++k) {
    const StrategyFigures& f = figures.strategies[k];
    // A mean over the compared sessions only, like the other figures in the row; sessions that
    // some strategy did not finish are left out.
    const double perSession =
        figures.compared.empty() ? 0 : f.wagered / static_cast<double>(figures.compared.size());
    text += Line("%3zu  %-*s %12s %14s %16s %14s\n", k + 1, w, outcome.strategies[k].c_str(),
                 Percent(f.riskOfRuin).c_str(), Cents(f.meanFinal).c_str(), Dollars(perSession).c_str(),
                 f.lossPer100 ? Cents(*f.lossPer100).c_str() : "-");
  }
  return text;
}

// Without a session that every strategy played to its stop there are no figures to set side by
// side: each strategy says what it played instead.
std::string PlayedTable(const CompareOutcome& outcome, const CompareFigures& figures) {
  const int w = NameWidth(outcome);
  std::string text = "No session was played to its stop by every strategy, so there is nothing to compare.\n";
  for (size_t k = 0; k < figures.strategies.size(); ++k) {
    // What this strategy finished by itself, which can be more than 0 although no session was
    // finished by all.
    const int64_t played = figures.strategies[k].played;
    const std::string what = played == 0   ? "played no session"
                             : played == 1 ? "played 1 session"
                                           : "played " + Count(static_cast<double>(played)) + " sessions";
    text += Line("%3zu  %-*s %s\n", k + 1, w, outcome.strategies[k].c_str(), what.c_str());
  }
  return text;
}

std::string Interval(const PairedDifference& d) {
  // One pair gives no spread to build an interval from. Only `low` is tested, so `low` and `high`
  // must be set together.
  if (!d.low) return "needs two sessions";
  return "[" + Cents(*d.low) + ", " + Cents(*d.high) + "]";
}

std::string DifferenceTable(const CompareOutcome& outcome, const CompareFigures& figures) {
  const int w = NameWidth(outcome);
  std::string text =
      "\nFinal bankroll against strategy 1, paired session by session (95% confidence interval)\n";
  text += Line("%3s  %-*s %14s %32s %14s\n", "#", w, "strategy", "mean", "interval", "sd");
  // Starts at the second strategy, as the first is what the others are measured against.
  for (size_t k = 1; k < figures.strategies.size(); ++k) {
    const PairedDifference& d = figures.strategies[k].difference;
    text += Line("%3zu  %-*s %14s %32s %14s\n", k + 1, w, outcome.strategies[k].c_str(),
                 Cents(d.mean).c_str(), Interval(d).c_str(), Cents(d.standardDeviation).c_str());
  }
  return text;
}

std::string SessionTable(const CompareFigures& figures) {
  std::string text =
      "\nSession by session: final bankroll of each strategy, then its difference from strategy 1\n";
  text += Line("%8s %12s", "session", "seed");
  for (size_t k = 0; k < figures.strategies.size(); ++k)
    text += Line(" %12s", std::to_string(k + 1).c_str());
  // The headings read "2-1", "3-1" and so on: that strategy's final bankroll minus strategy 1's.
  for (size_t k = 1; k < figures.strategies.size(); ++k)
    text += Line(" %12s", (std::to_string(k + 1) + "-1").c_str());
  text += "\n";
  // `m` is a position among the compared sessions, not a session number. With sessions 0 and 2
  // compared, position 1 is session 2 and is printed as 3.
  for (size_t m = 0; m < figures.compared.size(); ++m) {
    const ComparedSession& first = *figures.results[0][m];
    text += Line("%8d %12s", first.session + 1, std::to_string(first.seed).c_str());
    // All the bankrolls come before all the differences, in the order of the two heading loops
    // above.
    for (const auto& results : figures.results)
      text += Line(" %12s", Dollars(results[m]->bankrollEnd).c_str());
    for (size_t k = 1; k < figures.results.size(); ++k)
      text += Line(" %12s", Dollars(figures.results[k][m]->bankrollEnd - first.bankrollEnd).c_str());
    text += "\n";
  }
  return text;
}

// Null tells a reader that there is no figure, which a 0 would hide.
nlohmann::json OptionalMoney(const std::optional<double>& v) {
  return v ? nlohmann::json(MoneyValue(*v)) : nlohmann::json(nullptr);
}

nlohmann::json StrategyJson(const CompareOutcome& outcome, const CompareFigures& figures, size_t k) {
  const StrategyFigures& f = figures.strategies[k];
  // Shares and means of no session are no figures at all.
  const auto ofCompared = [&](double v) {
    return figures.compared.empty() ? nlohmann::json(nullptr) : nlohmann::json(v);
  };
  // "played" counts the sessions this strategy finished and "sessions" those compared, so the
  // first can be larger. The sums stay numbers even when nothing was compared, for a sum over no
  // sessions is 0.
  nlohmann::json j = {{"index", k + 1},
                      {"file", outcome.strategies[k]},
                      {"played", f.played},
                      {"sessions", figures.compared.size()},
                      {"ruined", f.ruined},
                      {"risk_of_ruin", ofCompared(f.riskOfRuin)},
                      {"mean_final_bankroll", ofCompared(MoneyValue(f.meanFinal))},
                      {"wagered", MoneyValue(f.wagered)},
                      {"net", MoneyValue(f.net)},
                      {"loss_per_100_wagered", OptionalMoney(f.lossPer100)}};
  // The base has no "difference" key at all, so readers must not expect one in the first entry.
  if (k == 0) return j;
  const PairedDifference& d = f.difference;
  j["difference"] = {{"versus", 1},
                     {"pairs", d.pairs},
                     {"mean", ofCompared(MoneyValue(d.mean))},
                     {"sd", ofCompared(MoneyValue(d.standardDeviation))},
                     {"ci_low", OptionalMoney(d.low)},
                     {"ci_high", OptionalMoney(d.high)}};
  return j;
}

nlohmann::json SessionJson(const CompareFigures& figures, size_t m) {
  const ComparedSession& first = *figures.results[0][m];
  nlohmann::json j = {{"session", first.session + 1}, {"seed", first.seed}};
  for (size_t k = 0; k < figures.results.size(); ++k) {
    const ComparedSession& r = *figures.results[k][m];
    nlohmann::json s = {{"rolls", r.rolls},
                        {"stop_cause", StopCauseName(r.cause)},
                        {"bankroll_start", r.bankrollStart},
                        {"bankroll_end", r.bankrollEnd},
                        {"wagered", MoneyValue(r.wagered)}};
    // Left out for strategy 1, as in the strategies' own entries.
    if (k > 0) s["difference"] = r.bankrollEnd - first.bankrollEnd;
    // The key does not exist on the first pass; the library creates it as null and push_back turns
    // it into an array.
    j["strategies"].push_back(s);
  }
  return j;
}

}  // namespace

// Keeps only what the comparison needs. The wager is summed over all the session's bets, after
// which the list of bets is no longer needed.
ComparedSession ComparedOf(const SessionResult& r) {
  double wagered = 0;
  for (const BetResult& b : r.bets)
    wagered += b.actual.wagered;
  // Filled by position, so the values must follow the order of ComparedSession's fields.
  return {r.session, r.seed, r.rolls, r.cause, r.bankrollStart, r.bankrollEnd, wagered};
}

// Needs one list of sessions per strategy, in the strategies' order and empty for one that never
// started, because the writers look up names and figures by the same index.
CompareFigures FiguresOf(const CompareOutcome& outcome) {
  CompareFigures figures;
  // Only the sessions every strategy played to their stop are compared.
  size_t count = 0;
  // One more than the highest session number seen, so numbers 0 to 4 give 5 slots. Interrupted
  // sessions count here too and simply leave their slot null.
  for (const std::vector<ComparedSession>& runs : outcome.sessions)
    for (const ComparedSession& r : runs)
      count = std::max(count, static_cast<size_t>(r.session) + 1);
  std::vector<std::vector<const ComparedSession*>> played;
  for (const std::vector<ComparedSession>& runs : outcome.sessions)
    played.push_back(PlayedBySession(runs, count));
  for (size_t k = 0; k < count && !played.empty(); ++k) {
    // One missing session drops that number for everyone: if strategy 1 finished 0, 1 and 2 but
    // strategy 2 only 0 and 2, then 0 and 2 are compared.
    if (std::all_of(played.begin(), played.end(), [k](const auto& p) { return p[k] != nullptr; }))
      figures.compared.push_back(static_cast<int32_t>(k));
  }
  // Each list gets one entry per compared session, none of them null, which lets the code below
  // and the writers use the pointers without testing them.
  for (const auto& p : played) {
    std::vector<const ComparedSession*> results;
    for (const int32_t session : figures.compared)
      results.push_back(p[static_cast<size_t>(session)]);
    figures.results.push_back(std::move(results));
  }
  const std::vector<double> base =
      figures.results.empty() ? std::vector<double>() : Finals(figures.results[0]);
  for (size_t k = 0; k < figures.results.size(); ++k) {
    StrategyFigures f = FiguresOfStrategy(figures.results[k], base);
    // Counted from the full list, before the narrowing to compared sessions, so that an
    // interrupted comparison can still say what each strategy played.
    f.played = std::count_if(played[k].begin(), played[k].end(), [](const auto* r) { return r != nullptr; });
    figures.strategies.push_back(f);
  }
  return figures;
}

std::string CompareText(const CompareOutcome& outcome, const CompareFigures& figures) {
  const std::string notice = NegativeBankrollNotice(outcome.negativeBankrollAllowed);
  // The other tables would hold only empty means here, and the list of sessions no rows.
  if (figures.compared.empty()) return Heading(outcome, figures) + notice + PlayedTable(outcome, figures);
  return Heading(outcome, figures) + notice + StrategyTable(outcome, figures) +
         DifferenceTable(outcome, figures) + SessionTable(figures);
}

std::string CompareJson(const CompareOutcome& outcome, const CompareFigures& figures) {
  nlohmann::json doc = {{"rolls", outcome.rolls},
                        {"seed", outcome.seed},
                        {"negative_bankroll_allowed", outcome.negativeBankrollAllowed},
                        {"interrupted", outcome.interrupted}};
  // Set as arrays beforehand, so that an empty list is written as [] and not left out of the
  // document.
  doc["strategies"] = nlohmann::json::array();
  for (size_t k = 0; k < figures.strategies.size(); ++k)
    doc["strategies"].push_back(StrategyJson(outcome, figures, k));
  doc["sessions"] = nlohmann::json::array();
  for (size_t m = 0; m < figures.compared.size(); ++m)
    doc["sessions"].push_back(SessionJson(figures, m));
  return doc.dump(2) + "\n";
}

// Writes one row per compared session, or the heading alone when there is none. Two strategies
// give the columns session, seed, final_1, wagered_1, stop_cause_1, final_2, wagered_2,
// stop_cause_2 and difference_2.
std::string CompareCsv(const CompareOutcome& outcome, const CompareFigures& figures) {
  std::string text = "session,seed";
  for (size_t k = 1; k <= outcome.strategies.size(); ++k) {
    const std::string n = std::to_string(k);
    text += ",final_" + n + ",wagered_" + n + ",stop_cause_" + n + (k > 1 ? ",difference_" + n : "");
  }
  text += "\n";
  for (size_t m = 0; m < figures.compared.size(); ++m) {
    const ComparedSession& first = *figures.results[0][m];
    text += std::to_string(first.session + 1) + "," + std::to_string(first.seed);
    // Must write the fields in the order of the heading loop above, with the difference left out
    // for strategy 1 in both, or the columns shift.
    for (size_t k = 0; k < figures.results.size(); ++k) {
      const ComparedSession& r = *figures.results[k][m];
      text += "," + std::to_string(r.bankrollEnd) + "," + PlainNumber(MoneyValue(r.wagered)) + "," +
              StopCauseName(r.cause);
      if (k > 0) text += "," + std::to_string(r.bankrollEnd - first.bankrollEnd);
    }
    text += "\n";
  }
  return text;
}

}  // namespace rs::cli
