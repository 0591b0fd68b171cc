#include "automation/strategy_text.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/builders.h"
#include "automation/codes.h"
#include "platform/headless_frontend.h"
#include "platform/names.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "platform/shown_text.h"
#include "session.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// A label is written as one blank and its name; the name box of the window holds this many
// characters, the text field of an auto-bet file as many.
constexpr std::size_t kLabelIndent = 1;
constexpr std::size_t kMaxLabelLength = 80;
// A display text holds 128 characters in an auto-bet file; indentation and comments get as many again.
constexpr std::size_t kMaxStrategyLineBytes = 256;
// The most lines a program holds at the longest a line may be, with as many comment lines again.
constexpr std::size_t kMaxStrategyFileBytes =
    2 * static_cast<std::size_t>(kMaxAutoBetLines) * (kMaxStrategyLineBytes + 1);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view kAnyLine =
    "a start line such as \"When . . .\" or \"then . . .\", a condition, an action, a label or a comment";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A row of a pick list that can be chosen: separators are rows of dashes ("Manual" has code 0 too).
bool Choosable(const CodeText& row) {
  return !row.text.starts_with('-');
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// What one reading of a line expects where it got furthest; alternatives that fail earlier are
// forgotten, so the message names the step the line actually missed.
// The display writes a number with 15 significant digits; one that needs more would read back as
// another number, so the text form cannot carry it.
bool ShownExactly(double value) {
  const std::string shown = PlainNumber(value);
  double back = 0;
  const auto [end, err] = std::from_chars(shown.data(), shown.data() + shown.size(), back);
  return err == std::errc() && end == shown.data() + shown.size() && back == value;
}

class Furthest {
 public:
  void Note(std::size_t position, std::string what) {
    if (position < position_) return;
    if (position > position_) expected_.clear();
    position_ = position;
    if (std::find(expected_.begin(), expected_.end(), what) == expected_.end())
      expected_.push_back(std::move(what));
  }
  std::size_t position() const { return position_; }
  std::string Describe(std::string_view line) const {
    std::string out;
    for (std::size_t i = 0; i < expected_.size(); ++i) {
      if (i > 0) out += i + 1 == expected_.size() ? " or " : ", ";
      out += expected_[i];
    }
    const std::string_view rest = line.substr(position_);
    return out + (rest.empty() ? " at the end of the line" : " at \"" + Shortened(rest) + "\"");
  }

 private:
  std::size_t position_ = 0;
  std::vector<std::string> expected_;
};

// A pick list's name for the message: its few choices, or what it holds.
std::string ListName(std::span<const CodeText> rows, std::string_view what) {
  std::vector<std::string_view> texts;
  for (const CodeText& row : rows)
    if (Choosable(row)) texts.push_back(TrimBlanks(row.text));
  if (texts.size() > 6) return std::string(what);
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += i + 1 == texts.size() ? " or " : ", ";
    out += Quoted(texts[i]);
  }
  return out;
}

// Reads one line against the texts the builders write. Runs of blanks between words count as one,
// so hand-written lines need not copy the list's double blanks. Every step takes the rest of the
// reading as a continuation: an alternative that matches here but leaves the rest unreadable gives
// way to the next one ("Pass Line" before "Pass Line Odds").
class LineReader {
 public:
  using Rest = std::function<bool(std::size_t)>;

  explicit LineReader(std::string_view line) : line_(line) {}

  std::string_view line() const { return line_; }
  Furthest& furthest() { return furthest_; }
  const Furthest& furthest() const { return furthest_; }

  std::size_t SkipBlanks(std::size_t p) const {
    while (p < line_.size() && IsBlank(line_[p]))
      ++p;
    return p;
  }

  // The words of text, in order; a word that ends in a letter or digit must end there in the line.
  std::optional<std::size_t> Words(std::size_t p, std::string_view text) const {
    std::size_t w = 0;
    while (true) {
      while (w < text.size() && text[w] == ' ')
        ++w;
      if (w == text.size()) return p;
      const std::size_t end = std::min(text.find(' ', w), text.size());
      const std::string_view word = text.substr(w, end - w);
      p = SkipBlanks(p);
      if (line_.substr(p, word.size()) != word) return std::nullopt;
      p += word.size();
      if (IsWordChar(word.back()) && p < line_.size() && IsWordChar(line_[p])) return std::nullopt;
      w = end;
    }
  }

  bool Literal(std::size_t p, std::string_view text, const Rest& rest) {
    if (const auto q = Words(p, text)) return rest(*q);
    furthest_.Note(SkipBlanks(p), Quoted(TrimBlanks(text)));
    return false;
  }

  // One row of a pick list, by its text.
  bool OneOf(std::size_t p, std::span<const CodeText> rows, std::string_view what,
             const std::function<bool(int32_t, std::size_t)>& rest) {
    for (const CodeText& row : rows) {
      if (!Choosable(row)) continue;
      if (const auto q = Words(p, row.text); q && rest(row.code, *q)) return true;
    }
    furthest_.Note(SkipBlanks(p), ListName(rows, what));
    return false;
  }

  // A number as the plain conversion writes it ("5", "-2.5", "1E+15").
  bool Number(std::size_t p, std::string_view what, const std::function<bool(double, std::size_t)>& rest) {
    p = SkipBlanks(p);
    const std::string_view s = line_.substr(p);
    const std::size_t lead = s.starts_with('-') ? 1 : 0;
    double value = 0;
    const bool digitFirst =
        s.size() > lead && (std::isdigit(static_cast<unsigned char>(s[lead])) || s[lead] == '.');
    if (digitFirst) {
      const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
      const std::size_t q = p + static_cast<std::size_t>(end - s.data());
      if (err == std::errc() && std::isfinite(value) && (q == line_.size() || !IsWordChar(line_[q]))) {
        if (ShownExactly(value)) return rest(value, q);
        furthest_.Note(p, std::string(what) + " of at most 15 significant digits");
        return false;
      }
    }
    furthest_.Note(p, std::string(what));
    return false;
  }

  // A whole number first..last, or the word that stands for 0 ("all" rolls).
  bool Whole(std::size_t p, int32_t last, std::string_view zeroWord, std::string_view what,
             const std::function<bool(int32_t, std::size_t)>& rest) {
    if (!zeroWord.empty()) {
      if (const auto q = Words(p, zeroWord); q && rest(0, *q)) return true;
    }
    return Number(p, what, [&](double v, std::size_t q) {
      if (v != std::trunc(v) || v < 0 || v > last) {
        furthest_.Note(SkipBlanks(p), std::string(what));
        return false;
      }
      return rest(static_cast<int32_t>(v), q);
    });
  }

  // A text in double quotes; each closing quote is tried in turn.
  bool QuotedText(std::size_t p, std::string_view what,
                  const std::function<bool(std::string, std::size_t)>& rest) {
    p = SkipBlanks(p);
    if (p < line_.size() && line_[p] == '"') {
      for (std::size_t close = line_.find('"', p + 1); close != std::string_view::npos;
           close = line_.find('"', close + 1)) {
        if (rest(std::string(line_.substr(p + 1, close - p - 1)), close + 1)) return true;
      }
    }
    furthest_.Note(p, std::string(what));
    return false;
  }

  bool End(std::size_t p) {
    p = SkipBlanks(p);
    if (p == line_.size()) return true;
    furthest_.Note(p, "the end of the line");
    return false;
  }

 private:
  std::string_view line_;
  Furthest furthest_;
};

constexpr std::string_view kStackNumber = "a chip-stack number from 0 to 99";
constexpr std::string_view kRollCount = "a number of rolls from 0 to 999 or \"all\"";

// A subject, second subject or source with its number box, as the builders write it.
bool ReadOperand(LineReader& r, std::size_t p, std::span<const CodeText> rows, std::string_view what,
                 const std::function<bool(int32_t, int32_t, std::size_t)>& rest) {
  return r.OneOf(p, rows, what, [&](int32_t code, std::size_t q) {
    if (code == subject::kBankrollAverage) {
      // The list names it "Bankroll average"; the line shows "Bankroll ( n roll average )".
      return false;
    }
    if (IsStackOperand(code))
      return r.Whole(q, kMaxStackNumber, {}, kStackNumber,
                     [&](int32_t n, std::size_t e) { return rest(code, n, e); });
    return rest(code, 0, q);
  }) || [&] {
    const bool offered = std::any_of(
        rows.begin(), rows.end(), [](const CodeText& row) { return row.code == subject::kBankrollAverage; });
    return offered && r.Literal(p, "Bankroll (", [&](std::size_t q) {
      return r.Whole(q, kMaxAverageRolls, "all", kRollCount, [&](int32_t n, std::size_t e) {
        return r.Literal(e, "roll average )",
                         [&](std::size_t f) { return rest(subject::kBankrollAverage, n, f); });
      });
    });
  }();
}

// --- Conditions ---

// The value box and its unit after a comparison, as the builders show them.
bool ReadValue(LineReader& r, std::size_t p, int32_t code,
               const std::function<bool(double, std::size_t)>& rest) {
  const auto unit = [&](std::string_view one, std::string_view many) {
    return r.Number(p, "a number", [&](double v, std::size_t q) {
      return r.Literal(q, v == 1 ? one : many, [&](std::size_t e) { return rest(v, e); });
    });
  };
  if (CountsTimes(code)) {
    if (ZeroMeansEach(code)) {
      if (const auto q = r.Words(p, "each");
          q && r.Literal(*q, "times", [&](std::size_t e) { return rest(0, e); }))
        return true;
    }
    return unit("time", "times");
  }
  if (CountsRolls(code)) return unit("roll", "rolls");
  if (ComparesMoney(code) || ComparesCount(code)) return r.Number(p, "a number", rest);
  return rest(0, p);
}

std::string_view TruthWords(int32_t subjectCode, bool truth) {
  if (subjectCode == subject::kAllFlags) return truth ? "are True" : "are False";
  return truth ? "is True" : "is False";
}

bool ReadTruth(LineReader& r, std::size_t p, std::string_view yes, std::string_view no,
               const std::function<bool(bool, std::size_t)>& rest) {
  const std::array<CodeText, 2> rows = {{{1, yes}, {2, no}}};
  return r.OneOf(p, rows, {}, [&](int32_t code, std::size_t q) { return rest(code == 1, q); });
}

bool ReadConditionTail(LineReader& r, std::size_t p, ConditionChoice& c) {
  const std::vector<CodeText> comparisons = ComparisonList(c.subject);
  if (comparisons.empty()) return r.End(p);
  return r.OneOf(p, comparisons, "a comparison", [&](int32_t code, std::size_t q) {
    c.comparison = code;
    if (ComparesWithSubject(code)) {
      const std::vector<CodeText> seconds = SecondSubjectList();
      return ReadOperand(r, q, seconds, "a second subject", [&](int32_t second, int32_t n, std::size_t e) {
        c.secondSubject = second;
        c.secondNumber = n;
        return r.End(e);
      });
    }
    return ReadValue(r, q, code, [&](double v, std::size_t e) {
      c.value = v;
      return r.End(e);
    });
  });
}

bool ReadCondition(LineReader& r, ConditionChoice& c) {
  const std::vector<CodeText> subjects = ConditionSubjectList();
  return ReadOperand(r, 0, subjects, "a condition subject", [&](int32_t code, int32_t n, std::size_t p) {
    c = ConditionChoice{};
    c.subject = code;
    c.number = n;
    const SubjectInput input = InputOfSubject(code);
    const auto truth = [&](std::size_t q) {
      return ReadTruth(r, q, TruthWords(code, true), TruthWords(code, false), [&](bool t, std::size_t e) {
        c.truth = t;
        return r.End(e);
      });
    };
    if (input == SubjectInput::FlagAndTruth) {
      return r.QuotedText(p, "a flag name in double quotes", [&](std::string name, std::size_t q) {
        if (TrimBlanks(name).empty()) {
          r.furthest().Note(r.SkipBlanks(p), "a flag name in double quotes");
          return false;
        }
        c.flagName = std::move(name);
        return truth(q);
      });
    }
    if (input == SubjectInput::Truth || input == SubjectInput::TruthPlural) return truth(p);
    return ReadConditionTail(r, p, c);
  });
}

// --- Actions ---

// The captions as the reader meets them, with no blank in front: blanks between words are read apart.
ActionWords WordsOf(const ActionCode& a) {
  ActionWords words = ActionWordsOf(a);
  while (!words.ofCaption.empty() && words.ofCaption.front() == ' ')
    words.ofCaption.remove_prefix(1);
  return words;
}

// The optional parts of an action, each read only when the action shows it.
class ActionTail {
 public:
  ActionTail(LineReader& r, const ActionCode& a, ActionChoice& c) : r_(r), a_(a), words_(WordsOf(a)), c_(c) {}

  bool Read(std::size_t p) {
    const uint16_t in = a_.inputs;
    if (in & action_input::kLabel) return Label(p);
    if (in & action_input::kFlagName) {
      return r_.QuotedText(p, "a flag name in double quotes", [&](std::string name, std::size_t q) {
        if (TrimBlanks(name).empty()) return false;
        c_.text = std::move(name);
        return Truth(q);
      });
    }
    return Truth(p);
  }

 private:
  bool Label(std::size_t p) {
    const std::string_view name = TrimBlanks(r_.line().substr(p));
    if (name.empty()) {
      r_.furthest().Note(r_.SkipBlanks(p), "a label name");
      return false;
    }
    c_.text = std::string(name);
    return true;
  }

  bool Truth(std::size_t p) {
    if (!(a_.inputs & action_input::kTruth)) return Amount(p);
    return ReadTruth(r_, p, kToTrue, kToFalse, [&](bool t, std::size_t q) {
      c_.truth = t;
      return Amount(q);
    });
  }

  bool Amount(std::size_t p) {
    if (!(a_.inputs & action_input::kAmount)) return OfCaption(p);
    return r_.Number(p, "an amount", [&](double v, std::size_t q) {
      c_.amount = v;
      return OfCaption(q);
    });
  }

  bool OfCaption(std::size_t p) {
    if (words_.ofCaption.empty()) return Source(p);
    return r_.Literal(p, words_.ofCaption, [&](std::size_t q) { return Source(q); });
  }

  bool Source(std::size_t p) {
    if (!(a_.inputs & action_input::kSource)) return StackNumber(p);
    const std::vector<CodeText> sources = SourceList();
    return ReadOperand(r_, p, sources, "a source", [&](int32_t code, int32_t n, std::size_t q) {
      c_.source = code;
      c_.sourceNumber = n;
      return StackNumber(q);
    });
  }

  bool StackNumber(std::size_t p) {
    if (!(a_.inputs & action_input::kStackName)) return TargetCaption(p);
    return r_.Whole(p, kMaxStackNumber, {}, kStackNumber, [&](int32_t n, std::size_t q) {
      c_.targetNumber = n;
      return TargetCaption(q);
    });
  }

  bool TargetCaption(std::size_t p) {
    if (words_.targetCaption.empty()) return Message(p);
    return r_.Literal(p, words_.targetCaption, [&](std::size_t q) { return Message(q); });
  }

  // A message runs to the last quote of the line; a ";" after it belongs to the message.
  bool Message(std::size_t p) {
    if (!(a_.inputs & (action_input::kMessage | action_input::kStackName))) return Target(p);
    const std::string_view line = r_.line();
    const std::size_t open = r_.SkipBlanks(p);
    const std::size_t close = line.rfind('"');
    if (open < line.size() && line[open] == '"' && close != std::string_view::npos && close > open) {
      const std::size_t after = r_.SkipBlanks(close + 1);
      std::string text(line.substr(open + 1, close - open - 1));
      if (after == line.size()) {
        c_.text = std::move(text);
        return true;
      }
      if (line.substr(after) == ";") {
        c_.text = std::move(text) + ";";
        return true;
      }
    }
    r_.furthest().Note(open, "a text in double quotes");
    return false;
  }

  bool Target(std::size_t p) {
    if (!(a_.inputs & action_input::kTarget)) return r_.End(p);
    const std::vector<CodeText> targets = TargetList(a_.code);
    return r_.OneOf(p, targets, "a target", [&](int32_t code, std::size_t q) {
      c_.target = code;
      c_.targetNumber = 0;
      if (!IsStackOperand(code)) return r_.End(q);
      return r_.Whole(q, kMaxStackNumber, {}, kStackNumber, [&](int32_t n, std::size_t e) {
        c_.targetNumber = n;
        return r_.End(e);
      });
    });
  }

  LineReader& r_;
  const ActionCode& a_;
  ActionWords words_;
  ActionChoice& c_;
};

bool ReadAction(LineReader& r, ActionChoice& c) {
  for (const ActionCode& a : kActions) {
    if (a.code == 0) continue;
    const auto q = r.Words(0, WordsOf(a).verb);
    if (!q) continue;
    c = ActionChoice{};
    c.action = a.code;
    if (ActionTail(r, a, c).Read(*q)) return true;
  }
  r.furthest().Note(0, "an action");
  return false;
}

// --- Lines ---

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

// Control characters other than tabs and the line ends mark data that is no text at all.
bool IsText(std::string_view line) {
  return std::none_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\r' && c != '\f') || byte == 0x7F;
  });
}

// Blank lines and "#" comments of the text are not lines of the program.
bool Skipped(std::string_view raw) {
  std::string_view content = TrimLineEnd(raw);
  while (!content.empty() && IsBlank(content.front()))
    content.remove_prefix(1);
  return content.empty() || content.starts_with('#');
}

std::optional<int16_t> StartKind(std::string_view text) {
  for (const auto& list :
       {std::span<const CodeText>(kStartConditions), std::span<const CodeText>(kStartActions)}) {
    for (const CodeText& row : list) {
      if (LineReader(text).Words(0, row.text) == text.size()) return static_cast<int16_t>(row.code);
    }
  }
  return std::nullopt;
}

// Reads one text line (without its indentation) into a program line, or says what it expected.
class TextLine {
 public:
  TextLine(Session& s, const AutoBet& program, std::string_view raw)
      : s_(s),
        program_(program),
        indent_(raw.size() - TrimBlanksLeft(raw).size()),
        text_(TrimBlanksLeft(raw)) {}

  std::optional<AutoBetLine> Read(std::string& expected) {
    if (text_.starts_with('\'')) return BuildLabel(s_, program_, text_, text_.size());
    if (const auto kind = StartKind(text_)) return BuildStartLine(*kind);
    LineReader conditions(text_);
    ConditionChoice condition;
    if (ReadCondition(conditions, condition)) return Built(BuildCondition(s_, condition), expected);
    LineReader actions(text_);
    ActionChoice act;
    if (ReadAction(actions, act)) return Built(BuildAction(s_, act), expected);
    const LineReader& deeper =
        conditions.furthest().position() >= actions.furthest().position() ? conditions : actions;
    // A line that began like a condition or an action is a mistyped one, unless it stands where
    // labels are written.
    if (deeper.furthest().position() > 0 && indent_ != kLabelIndent) {
      expected = deeper.furthest().Describe(text_);
      return std::nullopt;
    }
    return Label(expected);
  }

 private:
  static std::string_view TrimBlanksLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
      text.remove_prefix(1);
    return text;
  }

  std::optional<AutoBetLine> Built(std::optional<AutoBetLine> line, std::string& expected) {
    if (!line) expected = "a line the Auto-Bet window can build at \"" + Shortened(text_) + "\"";
    return line;
  }

  std::optional<AutoBetLine> Label(std::string& expected) {
    if (text_.size() > kMaxLabelLength) {
      expected = "a label name of at most " + std::to_string(kMaxLabelLength) + " characters";
      return std::nullopt;
    }
    const auto used = std::find_if(
        program_.lines.begin(), program_.lines.end(),
        [this](const AutoBetLine& l) { return l.kind == line_kind::kLabel && SameName(l.text, text_); });
    if (used != program_.lines.end()) {
      expected = "a label name not used before (\"" + used->text + "\" is a label already)";
      return std::nullopt;
    }
    return BuildLabel(s_, program_, text_, kMaxLabelLength);
  }

  Session& s_;
  const AutoBet& program_;
  std::size_t indent_;
  std::string_view text_;
};

bool SameFields(const AutoBetLine& a, const AutoBetLine& b) {
  return a.kind == b.kind && a.code == b.code && a.text == b.text && a.amount == b.amount &&
         a.source == b.source && a.sourceNumber == b.sourceNumber && a.target == b.target &&
         a.targetNumber == b.targetNumber;
}

std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::string WithNewlines(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::error_code& ec) {
    std::string pattern = (fs::temp_directory_path(ec) / "ravelstone-XXXXXX").string();
    if (ec) return;
    if (::mkdtemp(pattern.data()) == nullptr) {
      ec = std::error_code(errno, std::generic_category());
      return;
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string AccessRefusal(const fs::path& path, const std::error_code& ec) {
  return path.string() + ": " + ec.message();
}

// Reads an auto-bet file through its reader on a copy, so that the conversion of an older layout
// (which renames the file and writes a ".bet" beside it) never touches the player's file.
std::optional<AutoBet> LoadAutoBetCopy(Session& s, const fs::path& path, std::string& refusal,
                                       std::error_code& ec) {
  ScratchFolder scratch(ec);
  if (ec) {
    refusal = AccessRefusal(path, ec);
    return std::nullopt;
  }
  const fs::path copy = scratch.path() / (path.stem().string() + ".log");
  if (CheckRegularFile(path, ec)) fs::copy_file(path, copy, ec);
  if (ec) {
    refusal = AccessRefusal(path, ec);
    return std::nullopt;
  }
  std::error_code notOld;
  const std::optional<fs::path> converted = ConvertAutoBetFile(s, copy, notOld);
  AutoBet kept = std::move(s.autoBet);
  s.autoBet = {};
  const AutoBetLoad load = LoadAutoBetFile(s, converted.value_or(copy), AutoBetLoadMode::Open, ec);
  std::optional<AutoBet> program;
  if (load.LoadResult > 0) program = std::move(s.autoBet);
  s.autoBet = std::move(kept);
  if (program) return program;
  if (ec) {
    refusal = AccessRefusal(path, ec);
    return std::nullopt;
  }
  // The reader names the file it read; the player knows it by its own name.
  refusal = WithNewlines(s.msg.MsgText);
  for (const fs::path& shown : {converted.value_or(copy), copy}) {
    const std::string scratchName = EscapeAmpersands(shown.string());
    for (std::size_t at = refusal.find(scratchName); at != std::string::npos; at = refusal.find(scratchName))
      refusal.replace(at, scratchName.size(), EscapeAmpersands(path.string()));
  }
  return std::nullopt;
}

}  // namespace

std::optional<AutoBet> ReadStrategyText(Session& s, std::string_view text, StrategyTextError& error) {
  error = {};
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  AutoBet program;
  int32_t number = 0;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = TrimLineEnd(text.substr(start, end - start));
    start = end + 1;
    if (raw.size() > kMaxStrategyLineBytes) {
      error = {number + 1, "a line of at most " + std::to_string(kMaxStrategyLineBytes) + " characters"};
      return std::nullopt;
    }
    if (!IsText(raw)) {
      error = {number + 1, "text, not binary data"};
      return std::nullopt;
    }
    if (Skipped(raw)) continue;
    if (program.lines.size() >= static_cast<std::size_t>(kMaxAutoBetLines)) {
      error = {number + 1, "no more than " + std::to_string(kMaxAutoBetLines) + " auto-bet lines"};
      return std::nullopt;
    }
    std::string expected;
    std::optional<AutoBetLine> line = TextLine(s, program, raw).Read(expected);
    if (!line) {
      error = {number + 1, expected.empty() ? std::string(kAnyLine) : expected};
      return std::nullopt;
    }
    program.lines.push_back(std::move(*line));
  }
  // Labels alone are any text at all (a line that reads as nothing else is one): they bet nothing.
  const bool rules = std::any_of(program.lines.begin(), program.lines.end(), [](const AutoBetLine& line) {
    return line.kind != line_kind::kLabel && line.kind != line_kind::kComment;
  });
  if (!rules) {
    error = {0, "a start line, a condition or an action; the text holds no rule at all"};
    return std::nullopt;
  }
  return program;
}

std::string WriteStrategyText(const AutoBet& program) {
  std::string out;
  for (const AutoBetLine& line : program.lines) {
    out += LineDisplay(line);
    out += '\n';
  }
  return out;
}

int32_t FirstLineTextCannotCarry(const AutoBet& program) {
  HeadlessFrontend frontend;
  Session scratch(frontend);
  AutoBet read;
  for (std::size_t i = 0; i < program.lines.size(); ++i) {
    const std::string display = LineDisplay(program.lines[i]);
    std::string expected;
    const std::optional<AutoBetLine> line =
        Skipped(display) ? std::nullopt : TextLine(scratch, read, display).Read(expected);
    if (!line || !SameFields(*line, program.lines[i])) return static_cast<int32_t>(i + 1);
    read.lines.push_back(*line);
  }
  return 0;
}

std::string StrategyTextMessage(const fs::path& path, const StrategyTextError& error) {
  if (error.lineNumber == 0) return path.string() + ": expected " + error.expected;
  return path.string() + ", line " + std::to_string(error.lineNumber) + ": expected " + error.expected;
}

bool IsAutoBetFilePath(const fs::path& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".bet" || ext == ".log";
}

std::optional<AutoBet> LoadStrategyFile(Session& s, const fs::path& path, std::string& refusal,
                                        std::error_code& ec) {
  refusal.clear();
  ec.clear();
  if (IsAutoBetFilePath(path)) return LoadAutoBetCopy(s, path, refusal, ec);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, kMaxStrategyFileBytes, bytes, ec)) {
    refusal = AccessRefusal(path, ec);
    return std::nullopt;
  }
  StrategyTextError error;
  std::optional<AutoBet> program =
      ReadStrategyText(s, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
  if (!program) refusal = StrategyTextMessage(path, error);
  return program;
}

}  // namespace rs
