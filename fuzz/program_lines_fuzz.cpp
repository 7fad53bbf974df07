// Program lines as stored in Memory.txt, each run by ExecuteCommand. The input
// is one line per text line; a first line "ALG" runs them in algebraic mode.
#include "fuzz_engine.h"

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/program_run.h"
#include "engine/settings_vars.h"

#include <string>

namespace {

constexpr std::size_t kMostLines = 64;
constexpr int kMostSteps = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FreshEngine();
  std::string_view text = AsText(data, size);
  if (text.starts_with("ALG\n")) {
    Settings_Vars::bALG = true;
    text.remove_prefix(4);
    Calculator::InitMemory();
  }
  std::size_t line = 1;
  while (!text.empty() && line <= kMostLines) {
    const auto end = text.find('\n');
    Calculator::PrgLst[line++] = std::string(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  Calculator::prgLine = 1;
  Calculator::bPrgRun = true;
  for (int step = 0; step < kMostSteps && Calculator::bPrgRun; ++step) {
    Calculator::bPause = false; // a PSE pause is over at once
    Calculator::ExecuteCommand();
    if (Global_Variables::bError) {
      Calculator::bPrgRun = false;
      Global_Methods::ShowErrorMessage();
    }
    RequireInvariants();
  }
  Calculator::bPrgRun = false;
  Calculator::bPause = false;
  return 0;
}
