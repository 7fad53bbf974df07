#include "support/key_press.h"

#include "engine/calculator_state.h"
#include "engine/clearing_keys.h"
#include "engine/display_line.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_names.h"
#include "engine/key_table.h"
#include "engine/program_entry.h"
#include "engine/run_timer.h"
#include "engine/settings_vars.h"
#include "support/key_driver.h"

#include <algorithm>

namespace {

bool isKeyCodeLine(const Calculator::KeyLine& line) {
  return std::all_of(line.fields.begin(), line.fields.end(), [](const std::string& field) {
    return !field.empty() && field.size() <= 4 &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

// In program mode the key handler stores every sequence it makes, except the
// keyboard-only ones, which act at once. Lines no procedure takes yet are
// stored when they name keys, as only the sequences the keyboard makes do.
bool storesAsProgramLine(const std::string& text, const Calculator::KeyRoute* route) {
  if (route)
    return route->programmable;
  const std::string names = Calculator::CodeToKeySeq(text);
  return !names.empty() && names != text;
}

} // namespace

// A program that never stops is stopped after this many timer events, as a
// key press would: a count, not a time, so that a busy machine runs the same
// lines as an idle one.
constexpr int kLongestRun = 1'000'000;

void RunToStop() {
  if (!KeyDriver::FireTimers(kLongestRun))
    KeyDriver::StopRun();
}

void ResetEngine() {
  Calculator::ForgetRunTimers(); // a run a test left going is not this test's
  Global_Variables::bError = false;
  Global_Variables::errTitle.clear();
  Global_Variables::errText.clear();
  Global_Variables::bPrint = false;
  Global_Variables::bOFF = false;
  Global_Variables::buUpEvent = false;
  Settings_Vars::bTrace = false;
  Settings_Vars::InitSettings();
  Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::keyPrefix.clear();
  Calculator::keySequence.clear();
  Calculator::bPause = false;
  Calculator::bPrgMode = false;
  Calculator::bPrgRun = false;
  Calculator::InitMemory();
  Calculator::DisplayX();
}

bool PressLine(const std::string& keyed) {
  const std::string text = Calculator::DelDigitLine(keyed);
  const auto line = Calculator::SplitLine(text);
  if (!isKeyCodeLine(line))
    return false;
  const auto* route = Calculator::FindRoute(line);
  if (keyed == "35" && text != keyed) {
    Calculator::Key4330(); // the CLx key as backspace: no g to drop afterwards
  } else if (Calculator::bPrgMode && storesAsProgramLine(text, route)) {
    Calculator::PrgCodeEntry(text);
  } else {
    if (!route)
      return false;
    if (line.fields.size() > 1) {
      Calculator::keyPrefix = line.head();
      Calculator::pendArg = line.argument();
    }
    const bool wasRunning = Calculator::bPrgRun;
    route->proc();
    if (!wasRunning && Calculator::bPrgRun)
      RunToStop();
  }
  if (Global_Variables::bError)
    Global_Methods::ShowErrorMessage();
  return true;
}
