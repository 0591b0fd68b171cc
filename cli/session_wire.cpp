/*
 * Turns a finished session's result into CBOR bytes and back, by way of a JSON value. Encoding
 * builds one object keyed by short names, with a helper for each nested structure; decoding parses
 * the bytes and rebuilds the result through the matching helpers. The two directions agree only
 * through key names and array positions, so a change to one side needs the same change on the
 * other. Nothing is kept between calls.
 */
#include "session_wire.h"

#include <nlohmann/json.hpp>

// CBOR keeps every double exactly. Each field is written under a short name of its own; the wire
// test fills every field of a result and finds one that is left out here.
namespace rs::cli {
namespace {

using nlohmann::json;

// An array by position, without names: 12 decisions, 60 wagered, 30 won and 25 lost become [12.0,
// 60.0, 30.0, 25.0].
json FiguresWire(const BetFigures& f) {
  return {f.decisions, f.wagered, f.won, f.lost};
}

BetFigures FiguresFrom(const json& j) {
  // The values fill the members in declaration order. All four are doubles, so reordering the
  // struct would still compile and silently swap figures.
  return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>(), j.at(3).get<double>()};
}

json LayoutWire(const Layout& layout) {
  // Starts as an explicit array, so that a layout without bets is written as an empty list, not as
  // null.
  json bets = json::array();
  for (const LayoutBet& b : layout.bets)
    bets.push_back({b.index, b.name, b.amount});
  // Each inner pair begins with a string, which makes the JSON library build an object here; the
  // plain value lists elsewhere become arrays.
  return {{"money", layout.wholeMoney}, {"on", layout.onLayout}, {"bets", bets}};
}

Layout LayoutFrom(const json& j) {
  Layout layout{j.at("money").get<int32_t>(), j.at("on").get<double>(), {}};
  for (const json& b : j.at("bets"))
    layout.bets.push_back({b.at(0).get<int>(), b.at(1).get<std::string>(), b.at(2).get<int32_t>()});
  return layout;
}

json CompsWire(const CompsEstimate& c) {
  return {c.wagered, c.decisions, c.averageBet, c.theoretical, c.hours, c.betHours, c.compValue};
}

CompsEstimate CompsFrom(const json& j) {
  // Seven doubles by position again: their order must match both CompsWire and the member order of
  // CompsEstimate.
  return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>(), j.at(3).get<double>(),
          j.at(4).get<double>(), j.at(5).get<double>(), j.at(6).get<double>()};
}

json GameWire(const GameTotals& g) {
  return {{"rolls", g.rolls},     {"hours", g.hours}, {"high", g.bankrollHigh},
          {"low", g.bankrollLow}, {"hands", g.hands}, {"bets", FiguresWire(g.bets)}};
}

GameTotals GameFrom(const json& j) {
  GameTotals g;
  g.rolls = j.at("rolls").get<int32_t>();
  g.hours = j.at("hours").get<double>();
  g.bankrollHigh = j.at("high").get<double>();
  g.bankrollLow = j.at("low").get<double>();
  g.hands = j.at("hands").get<std::array<double, kHandStats>>();
  g.bets = FiguresFrom(j.at("bets"));
  return g;
}

json BetsWire(const std::vector<BetResult>& bets) {
  json wire = json::array();
  for (const BetResult& b : bets)
    wire.push_back({b.index, b.name, FiguresWire(b.actual), FiguresWire(b.phantom)});
  return wire;
}

std::vector<BetResult> BetsFrom(const json& j) {
  std::vector<BetResult> bets;
  for (const json& b : j)
    bets.push_back(
        {b.at(0).get<int>(), b.at(1).get<std::string>(), FiguresFrom(b.at(2)), FiguresFrom(b.at(3))});
  return bets;
}

SessionResult ResultFrom(const json& j) {
  SessionResult r;
  r.session = j.at("session").get<int32_t>();
  r.seed = j.at("seed").get<int64_t>();
  // The cause travels as its enumerator's number, so writer and reader must agree on the numbering
  // of StopCause.
  r.cause = static_cast<StopCause>(j.at("cause").get<int>());
  r.stopMessage = j.at("message").get<std::string>();
  r.rolls = j.at("rolls").get<int32_t>();
  r.hours = j.at("hours").get<double>();
  r.bankrollStart = j.at("start").get<int32_t>();
  r.bankrollEnd = j.at("end").get<int32_t>();
  r.bankrollHigh = j.at("high").get<double>();
  r.bankrollLow = j.at("low").get<double>();
  r.bankrollAverage = j.at("average").get<double>();
  r.atmNet = j.at("atm").get<double>();
  r.afterSettlement = LayoutFrom(j.at("settled"));
  r.afterProgram = LayoutFrom(j.at("program"));
  r.hands = j.at("hands").get<std::array<double, kHandStats>>();
  r.rollCounts = j.at("counts").get<RollCounters>();
  r.rollsSinceLast = j.at("since").get<RollCounters>();
  // Fills the nested fixed-size arrays in place; a list shorter than its array throws, which ends
  // the decoding.
  j.at("gaps").get_to(r.gaps);
  r.comps = CompsFrom(j.at("comps"));
  // The path's two members are separate top-level keys on the wire and are joined again here.
  r.bankrollPath = {j.at("path").get<std::vector<int32_t>>(), j.at("stride").get<int64_t>()};
  r.bets = BetsFrom(j.at("bets"));
  // An absent key means the session began with an unplayed game; every other key is required, and
  // at() throws without it.
  if (j.contains("game")) r.game = GameFrom(j.at("game"));
  r.recordError = j.at("record").get<std::string>();
  r.traceError = j.at("trace").get<std::string>();
  r.saveGameError = j.at("save_game").get<std::string>();
  return r;
}

}  // namespace

std::vector<uint8_t> EncodeSessionResult(const SessionResult& r) {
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
            {"since", r.rollsSinceLast},
            {"gaps", r.gaps},
            {"comps", CompsWire(r.comps)},
            {"path", r.bankrollPath.points},
            {"stride", r.bankrollPath.stride},
            {"bets", BetsWire(r.bets)},
            {"record", r.recordError},
            {"trace", r.traceError},
            {"save_game", r.saveGameError}};
  // Added only when there are totals, so that the reader can tell "none" from totals of zero.
  if (r.game) j["game"] = GameWire(*r.game);
  return json::to_cbor(j);
}

std::optional<SessionResult> DecodeSessionResult(std::span<const uint8_t> bytes) {
  try {
    return ResultFrom(json::from_cbor(bytes.begin(), bytes.end()));
  } catch (const json::exception&) {
    // Malformed or trailing bytes, a missing key and a value of the wrong type all end here, so
    // the caller gets a complete result or none. Other exceptions, such as a failed allocation,
    // pass through.
    return std::nullopt;
  }
}

}  // namespace rs::cli
