// Pasted text as the display menu, the Edit menu and the memory panel read it,
// under both separator settings and locales that group with a point or with a
// multi-byte space, and the same bytes as the program's own copy format.
#include "fuzz_engine.h"

#include "engine/clipboard_number.h"
#include "engine/math_functions.h"
#include "engine/settings_vars.h"

#include <cmath>
#include <optional>

namespace {

bool SameDouble(std::optional<double> again, double value) {
  return again && std::signbit(*again) == std::signbit(value) && *again == value;
}

// A pasted value is one a key can make, and Copy's clipboard pastes it back
// unchanged through the program's own format under any locale.
void CheckPasted(std::optional<double> value) {
  if (!value)
    return;
  Require(std::isfinite(*value) && std::fabs(*value) <= Global_Methods::kOverflowResult,
          "a pasted value no key can make");
  Require(SameDouble(ClipboardNumber::ExactValue(ClipboardNumber::Text(*value)), *value),
          "a copied value pastes back changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  const std::string_view input = AsText(data, size);
  const ClipboardNumber::Separators french{",", "\u202F"};
  const ClipboardNumber::Separators german{",", "."};
  CheckPasted(ClipboardNumber::ExactValue(input));
  for (const char* decSep : {".", ","}) {
    Settings_Vars::decSep = decSep;
    Settings_Vars::ClampSettings();
    CheckPasted(ClipboardNumber::Value(input, german));
    const auto value = ClipboardNumber::Value(input, french);
    CheckPasted(value);
    // Where the locale groups with no point, Copy's text alone reads back too.
    if (value)
      Require(SameDouble(ClipboardNumber::Value(ClipboardNumber::Text(*value), french), *value),
              "a copied text pastes back changed");
  }
  return 0;
}
