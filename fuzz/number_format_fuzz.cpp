// The number text of any double under any settings. The input is four option
// characters, each counted from '0' (mode, decimals, digits, separators: "02:0"
// is FIX 2 with 10 digits), then either the eight bytes of a double or a decimal text.
#include "fuzz_engine.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/display_line.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "support/key_driver.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

double NumberFrom(std::string_view bytes) {
  double x = 0;
  if (bytes.size() == sizeof x)
    std::memcpy(&x, bytes.data(), sizeof x);
  else
    DecimalText::Parse(std::string(bytes), x);
  return x;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4)
    return 0;
  FreshEngine();
  static constexpr std::array<const char*, 5> kModes{"FIX", "SCI", "ENG", "ALL", "FIZ"};
  // The settings as any loader may leave them before the clamp.
  const auto option = [data](std::size_t i) { return static_cast<std::int8_t>(data[i] - '0'); };
  Settings_Vars::fixMode = kModes[static_cast<std::uint8_t>(option(0)) % kModes.size()];
  Settings_Vars::nDecs = option(1);
  Settings_Vars::nDigits = option(2);
  Settings_Vars::decSep = option(3) & 1 ? "," : ".";
  Settings_Vars::thSep = option(3) & 2 ? "," : ".";
  Settings_Vars::ClampSettings();
  const double x = NumberFrom(AsText(data + 4, size - 4));

  const std::string text = Global_Methods::Display(x);
  Require(KeyDriver::DisplayCells(text) <= KeyDriver::DisplayWidth(), "\"" + text + "\" longer than the display");
  if (std::isfinite(x)) {
    // Any finite double, as X keeps it: the display line still fits.
    Calculator::Stk[1] = x;
    Calculator::DisplayX();
    Require(KeyDriver::DisplayCells(Calculator::dspLine) <= KeyDriver::DisplayWidth(),
            "display line \"" + Calculator::dspLine + "\" longer than the display");
    (void)Global_Methods::toChars(x);
  }
  return 0;
}
