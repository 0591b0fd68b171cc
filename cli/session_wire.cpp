#include "session_wire.h"

#include <nlohmann/json.hpp>

// CBOR keeps every double exactly. Each field is written under a short name of its own; a field added
// to SessionResult and left out here is missing from the reports of a run across processes, which
// the MPI test (one process against two) finds.
namespace rs::cli {
namespace {

using nlohmann::json;

json FiguresWire(const BetFigures& f) {
  return {f.decisions, f.wagered, f.won, f.lost};
}

BetFigures FiguresFrom(const json& j) {
  return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

json LayoutWire(const Layout& layout) {
  json bets = json::array();
  for (const LayoutBet& b : layout.bets)
    bets.push_back({b.index, b.name, b.amount});
  return {{"money", layout.wholeMoney}, {"on", layout.onLayout}, {"bets", bets}};
}

Layout LayoutFrom(const json& j) {
  Layout layout{j["money"].get<int32_t>(), j["on"].get<double>(), {}};
  for (const json& b : j["bets"])
    layout.bets.push_back({b[0].get<int>(), b[1].get<std::string>(), b[2].get<int32_t>()});
  return layout;
}

json GameWire(const GameTotals& g) {
  return {{"rolls", g.rolls},     {"hours", g.hours}, {"high", g.bankrollHigh},
          {"low", g.bankrollLow}, {"hands", g.hands}, {"bets", FiguresWire(g.bets)}};
}

GameTotals GameFrom(const json& j) {
  GameTotals g;
  g.rolls = j["rolls"].get<int32_t>();
  g.hours = j["hours"].get<double>();
  g.bankrollHigh = j["high"].get<double>();
  g.bankrollLow = j["low"].get<double>();
  g.hands = j["hands"].get<std::array<double, kHandStats>>();
  g.bets = FiguresFrom(j["bets"]);
  return g;
}

}  // namespace

std::vector<uint8_t> EncodeSessionResult(const SessionResult& r) {
  json bets = json::array();
  for (const BetResult& b : r.bets)
    bets.push_back({b.index, b.name, FiguresWire(b.actual), FiguresWire(b.phantom)});
  json j = {{"session", r.session},
            {"seed", r.seed},
            {"cause", static_cast<int>(r.cause)},
            {"message", r.stopMessage},
            {"rolls", r.rolls},
            {"hours", r.hours},
            {"start", r.bankrollStart},
            {"end", r.bankrollEnd},
            {"high", r.bankrollHigh},
            {"low", r.bankrollLow},
            {"average", r.bankrollAverage},
            {"atm", r.atmNet},
            {"settled", LayoutWire(r.afterSettlement)},
            {"program", LayoutWire(r.afterProgram)},
            {"hands", r.hands},
            {"counts", r.rollCounts},
            {"bets", bets},
            {"record", r.recordError},
            {"trace", r.traceError}};
  if (r.game) j["game"] = GameWire(*r.game);
  return json::to_cbor(j);
}

SessionResult DecodeSessionResult(std::span<const uint8_t> bytes) {
  const json j = json::from_cbor(bytes.begin(), bytes.end());
  SessionResult r;
  r.session = j["session"].get<int32_t>();
  r.seed = j["seed"].get<int64_t>();
  r.cause = static_cast<StopCause>(j["cause"].get<int>());
  r.stopMessage = j["message"].get<std::string>();
  r.rolls = j["rolls"].get<int32_t>();
  r.hours = j["hours"].get<double>();
  r.bankrollStart = j["start"].get<int32_t>();
  r.bankrollEnd = j["end"].get<int32_t>();
  r.bankrollHigh = j["high"].get<double>();
  r.bankrollLow = j["low"].get<double>();
  r.bankrollAverage = j["average"].get<double>();
  r.atmNet = j["atm"].get<double>();
  r.afterSettlement = LayoutFrom(j["settled"]);
  r.afterProgram = LayoutFrom(j["program"]);
  r.hands = j["hands"].get<std::array<double, kHandStats>>();
  r.rollCounts = j["counts"].get<RollCounters>();
  for (const json& b : j["bets"])
    r.bets.push_back({b[0].get<int>(), b[1].get<std::string>(), FiguresFrom(b[2]), FiguresFrom(b[3])});
  r.recordError = j["record"].get<std::string>();
  r.traceError = j["trace"].get<std::string>();
  if (j.contains("game")) r.game = GameFrom(j["game"]);
  return r;
}

}  // namespace rs::cli
