// Settings.txt as the program reads it at start-up.
#include "fuzz_engine.h"

#include "engine/calculator_state.h"
#include "engine/display_line.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  if (!SettingsText::Read(std::string(AsText(data, size))))
    return 0;
  // Whatever was read is in range, shows within the display and reads back the same.
  Require(Settings_Vars::nDigits >= 10 && Settings_Vars::nDigits <= 16, "digit count out of range");
  Require(Settings_Vars::nDecs >= 0 && Settings_Vars::nDecs <= 9, "decimals out of range");
  Calculator::Stk[1] = -1234567.891;
  Calculator::DisplayX();
  RequireInvariants();
  const std::string written = SettingsText::Write();
  const auto dropped = SettingsText::Read(written);
  Require(dropped && dropped->empty(), "written settings do not read back whole");
  Require(SettingsText::Write() == written, "settings change on a round trip");
  return 0;
}
