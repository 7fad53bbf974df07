// Pasted text as the display menu, the Edit menu and the memory panel read it,
// under both separator settings and a locale with a multi-byte group separator.
#include "fuzz_engine.h"

#include "engine/clipboard_number.h"
#include "engine/math_functions.h"
#include "engine/settings_vars.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  const ClipboardNumber::Separators french{",", "\u202F"};
  for (const char* decSep : {".", ","}) {
    Settings_Vars::decSep = decSep;
    Settings_Vars::ClampSettings();
    const auto value = ClipboardNumber::Value(AsText(data, size), french);
    if (!value)
      continue;
    Require(std::isfinite(*value) && std::fabs(*value) <= Global_Methods::kOverflowResult,
            "a pasted value no key can make");
    const auto again = ClipboardNumber::Value(ClipboardNumber::Text(*value), french);
    Require(again && std::signbit(*again) == std::signbit(*value) && *again == *value,
            "a copied value pastes back changed");
  }
  return 0;
}
