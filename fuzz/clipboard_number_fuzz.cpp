// Pasted text as the display menu, the Edit menu and the memory panel read it,
// under both separator settings and a locale with a multi-byte group separator.
#include "fuzz_engine.h"

#include "engine/clipboard_number.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"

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
    const StoredValue kept = *value; // as X or a register keeps it
    Require(std::isfinite(kept) && std::fabs(kept) <= Global_Methods::kOverflowResult,
            "a pasted value no key can make");
    const auto again = ClipboardNumber::Value(ClipboardNumber::Text(kept), french);
    Require(again && std::signbit(*again) == std::signbit(kept) && *again == kept,
            "a copied value pastes back changed");
  }
  return 0;
}
