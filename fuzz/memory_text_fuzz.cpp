// Memory.txt as the program reads it at start-up, then a run of the program it holds.
#include "fuzz_engine.h"

#include "engine/calculator_state.h"
#include "engine/json_text.h"
#include "engine/memory_text.h"
#include "support/key_driver.h"

#include <algorithm>
#include <string>

// Loads each input as Memory.txt and, only if it reads, closes any editing and checks the
// invariants. The memory is then written; the write must read back with nothing dropped, hold no
// null member, and write again unchanged. Last, R/S starts the loaded program and timers fire so
// it runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  if (!MemoryText::Read(std::string(AsText(data, size))))
    return 0;
  Calculator::EndOfEditing();
  RequireInvariants();
  const std::string written = MemoryText::Write();
  const auto dropped = MemoryText::Read(written);
  Require(dropped && dropped->empty(), "written memory does not read back whole");
  const auto members = JsonText::Parse(written)->object();
  Require(std::none_of(members.begin(), members.end(), [](const auto& member) { return member.value.isNull(); }),
          "written memory holds null");
  Require(MemoryText::Write() == written, "memory changes on a round trip");
  KeyDriver::Press(31); // R/S
  KeyDriver::FireTimers(300);
  RequireInvariants();
  return 0;
}
