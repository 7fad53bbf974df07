// Pasted text as the display menu, the Edit menu and the memory panel read it,
// under both separator settings and locales that group with a point, with a
// multi-byte space, by three then by two (India), and with the Arabic
// separators, and the same bytes as the program's own copy format.
#include "fuzz_engine.h"

#include "engine/clipboard_number.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"

#include <cmath>
#include <optional>

namespace {

bool SameDouble(std::optional<double> again, double value) {
  return again && std::signbit(*again) == std::signbit(value) && *again == value;
}

// A pasted value, as X or a register keeps it, is one a key can make, and
// Copy's clipboard pastes it back unchanged through the program's own format
// under any locale. The kept value, or nothing.
std::optional<double> CheckPasted(std::optional<double> value) {
  if (!value)
    return std::nullopt;
  const StoredValue kept = *value;
  Require(std::isfinite(kept) && std::fabs(kept) <= Global_Methods::kOverflowResult, "a pasted value no key can make");
  Require(SameDouble(ClipboardNumber::ExactValue(ClipboardNumber::Text(kept)), kept),
          "a copied value pastes back changed");
  return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  const std::string_view input = AsText(data, size);
  const ClipboardNumber::Separators german{",", "."};
  const ClipboardNumber::Separators noPoints[] = {
      {",", "\u202F"}, {".", ",", 3, 2}, {"\u066B", "\u066C"}}; // French, Indian, Arabic
  CheckPasted(ClipboardNumber::ExactValue(input));
  for (const char* decSep : {".", ","}) {
    Settings_Vars::decSep = decSep;
    Settings_Vars::ClampSettings();
    CheckPasted(ClipboardNumber::Value(input, german));
    for (const ClipboardNumber::Separators& locale : noPoints) {
      const auto kept = CheckPasted(ClipboardNumber::Value(input, locale));
      // Where the locale groups with no point, Copy's text alone reads back too.
      if (kept)
        Require(SameDouble(ClipboardNumber::Value(ClipboardNumber::Text(*kept), locale), *kept),
                "a copied text pastes back changed");
    }
  }
  return 0;
}
