// Memory.txt as the program reads it at start-up, then a run of the program it holds.
#include "fuzz_engine.h"

#include "engine/calculator_state.h"
#include "engine/memory_text.h"
#include "support/key_driver.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  if (!MemoryText::Read(std::string(AsText(data, size))))
    return 0;
  Calculator::EndOfEditing();
  RequireInvariants();
  const std::string written = MemoryText::Write();
  const auto dropped = MemoryText::Read(written);
  Require(dropped && dropped->empty(), "written memory does not read back whole");
  Require(written.find("null") == std::string::npos, "written memory holds null");
  Require(MemoryText::Write() == written, "memory changes on a round trip");
  KeyDriver::Press(31); // R/S
  KeyDriver::FireTimers(300);
  RequireInvariants();
  return 0;
}
