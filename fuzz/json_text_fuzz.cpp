// The JSON reader under every state file: what it reads, it writes so that it reads back the same.
#include "fuzz_engine.h"

#include "engine/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = JsonText::Parse(AsText(data, size));
  if (!value)
    return 0;
  const std::string written = JsonText::Write(*value);
  const auto again = JsonText::Parse(written);
  Require(again.has_value(), "written JSON does not parse");
  Require(JsonText::Write(*again) == written, "JSON changes on a round trip");
  return 0;
}
