// Key presses through the real dispatcher, as the face makes them. Each byte,
// counted from '0' modulo 40, is one of the 39 keys in the face's order
// ("0" the n key, "T" the + key) or ("W") a while for a started program to run.
#include "fuzz_engine.h"

#include "support/key_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  constexpr std::size_t keys = KeyDriver::kKeyCodes.size();
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t pick = static_cast<std::uint8_t>(data[i] - '0') % (keys + 1);
    if (pick == keys)
      KeyDriver::FireTimers(100);
    else
      KeyDriver::Press(KeyDriver::kKeyCodes[pick]);
    RequireInvariants();
  }
  return 0;
}
