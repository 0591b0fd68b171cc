#include "table/input_box.h"

#include <algorithm>

namespace rs {

namespace {

// A selection cut to the text, so that a stale one from the window cannot reach past it.
TextSelection Clamped(std::string_view text, TextSelection sel) {
  const int size = static_cast<int>(text.size());
  const int start = std::clamp(sel.start, 0, size);
  return {start, std::clamp(sel.length, 0, size - start)};
}

// Whether `c` stays in the text once the selection is typed over.
bool KeptOutsideSelection(std::string_view text, TextSelection sel, char c) {
  const auto start = static_cast<size_t>(sel.start);
  const auto end = static_cast<size_t>(sel.start + sel.length);
  return text.substr(0, start).find(c) != std::string_view::npos ||
         text.substr(end).find(c) != std::string_view::npos;
}

bool AllowsDecimals(InputKind kind) {
  return kind == InputKind::SeedRng1or2;
}

// The longest seed without a minus sign that a generator takes; a minus sign adds one.
int SeedDigitLimit(InputKind kind) {
  switch (kind) {
    case InputKind::SeedRng1or2:
    case InputKind::SeedRng4or5:
      return 7;
    case InputKind::SeedRng3:
      return 6;
    case InputKind::Amount:
      break;
  }
  return 0;
}

bool SeedFull(std::string_view text, InputKind kind) {
  const int limit = SeedDigitLimit(kind);
  if (limit == 0) return false;
  const bool minus = text.find('-') != std::string_view::npos;
  return static_cast<int>(text.size()) >= limit + (minus ? 1 : 0);
}

bool CharacterAllowed(std::string_view text, TextSelection sel, char key, InputKind kind) {
  if (key >= '0' && key <= '9') return true;
  if (key == '-') return sel.start == 0 && !KeptOutsideSelection(text, sel, '-');
  if (key == '.') return AllowsDecimals(kind) && !KeptOutsideSelection(text, sel, '.');
  return false;
}

}  // namespace

bool InputKeyPasses(std::string_view text, TextSelection selection, char key, InputKind kind, int maxLength) {
  if (key == kBackspace) return true;
  const TextSelection sel = Clamped(text, selection);
  if (!CharacterAllowed(text, sel, key, kind)) return false;
  if (sel.length > 0) return true;
  return static_cast<int>(text.size()) < maxLength && !SeedFull(text, kind);
}

}  // namespace rs
