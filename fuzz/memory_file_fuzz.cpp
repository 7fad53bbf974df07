// A memory file (.lyn) as File > Open loads it: all or nothing, then a run of
// the program it brought.
#include "fuzz_engine.h"

#include "engine/calculator_state.h"
#include "engine/memory_file_text.h"
#include "support/key_driver.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  const std::string before = File_Actions::MemoryFileText(File_Actions::MemorySections::All());
  if (!File_Actions::ApplyMemoryFile(AsText(data, size))) {
    Require(File_Actions::MemoryFileText(File_Actions::MemorySections::All()) == before,
            "a refused memory file changed the memory");
    return 0;
  }
  Calculator::EndOfEditing();
  RequireInvariants();
  const std::string written = File_Actions::MemoryFileText(File_Actions::MemorySections::All());
  Require(File_Actions::ApplyMemoryFile(written), "a written memory file does not load back");
  Require(File_Actions::MemoryFileText(File_Actions::MemorySections::All()) == written,
          "a memory file changes on a round trip");
  KeyDriver::Press(31); // R/S
  KeyDriver::FireTimers(300);
  RequireInvariants();
  return 0;
}
