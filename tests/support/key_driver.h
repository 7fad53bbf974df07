#pragma once

// Presses keys through the real dispatcher as the face does, plays the face's
// timers synchronously so that programs run between key presses, and checks
// the engine's invariants. Header-only, so that the soak test and the fuzz
// targets (a separate clang build) share it without a library of their own.

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_dispatch.h"
#include "engine/run_timer.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace KeyDriver {

// The codes of the 39 keys of the face.
inline constexpr std::array<std::int64_t, 39> kKeyCodes{11, 12, 13, 14, 15, 16, 7,  8,  9,  10, 21, 22, 23,
                                                        24, 25, 26, 4,  5,  6,  20, 31, 32, 33, 34, 35, 36,
                                                        1,  2,  3,  30, 41, 42, 43, 44, 45, 0,  48, 49, 40};

// One press and release of a face key. While a program runs the press only
// stops it; while the calculator is off only ON acts.
inline void Press(std::int64_t code) {
  if (Calculator::bPrgRun) {
    Calculator::bPrgRun = false;
    return;
  }
  Calculator::keySequence.clear();
  if (Global_Variables::bOFF && code != 41)
    return;
  Calculator::DispatchKey(code);
  Calculator::FinishHeldKey();
  if (Global_Variables::bError)
    Global_Methods::ShowErrorMessage();
}

// Fires the face's timers, in the order they would fire, at most `events`
// times or until the run timer is off. False while a run is still going.
inline bool FireTimers(int events) {
  for (int i = 0; i < events; ++i) {
    const auto& timers = Calculator::RunTimers();
    if (!timers.runTimerOn)
      return true;
    if (timers.pauseTimerOn || Calculator::bPause)
      Calculator::PauseTimerAction();
    else if (timers.continuationQueued)
      Calculator::RunContinuation();
    else
      Calculator::RunTimerTick();
  }
  return !Calculator::RunTimers().runTimerOn;
}

// Stops a run as a key press would and lets the timers wind it down.
inline bool StopRun() {
  if (Calculator::bPrgRun)
    Calculator::bPrgRun = false;
  return FireTimers(8);
}

// The prefix marker's values: pending prefixes and the marks keys leave.
inline bool KnownPrefix(std::string_view prefix) {
  static constexpr std::array<std::string_view, 31> kPrefixes{
      "",      "42",    "43",    "44",    "45",    "45|43", "44|10", "44|20",    "44|21", "44|30", "44|40",
      "44|48", "45|10", "45|20", "45|21", "45|30", "45|40", "45|48", "43|33",    "SST",   "TVM",   "35",
      "36",    "48",    "49",    "10",    "20",    "21",    "30",    "43|33|48", "40"};
  return std::find(kPrefixes.begin(), kPrefixes.end(), prefix) != kPrefixes.end();
}

// Digit cells of a display line or number text: every character but the
// separators "." and "," and the "E" that the display leaves out.
inline std::size_t DisplayCells(const std::string& line) {
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return c != '.' && c != ',' && c != 'E'; }));
}

// The cells a display line may take: the sign and nDigits digits.
inline std::size_t DisplayWidth() { return static_cast<std::size_t>(Settings_Vars::nDigits) + 1; }

// A value within the display's range: every result of 1E100 or more is kept
// as the overflow value instead.
inline bool Shown(double v) { return std::fabs(v) < Global_Methods::kOverflowThreshold; }

// The first invariant the engine breaks, or empty when all hold.
inline std::string BrokenInvariant() {
  if (!std::all_of(Calculator::Stk.begin(), Calculator::Stk.end(), Shown))
    return "a value beyond the display on the stack";
  if (!std::all_of(Calculator::StoReg.begin(), Calculator::StoReg.end(), Shown))
    return "a value beyond the display in a storage register";
  if (const auto& f = *Calculator::FinData; !(Shown(f.N) && Shown(f.xI) && Shown(f.PV) && Shown(f.PMT) && Shown(f.FV)))
    return "a value beyond the display in a financial register";
  if (!KnownPrefix(Calculator::keyPrefix))
    return "unknown prefix marker \"" + Calculator::keyPrefix + "\"";
  // A run that steps past the last line ends with the pointer just past it.
  const std::int64_t highest = Global_Variables::maxlistsize + (Calculator::bPrgMode ? 0 : 1);
  if (Calculator::prgLine < 0 || Calculator::prgLine > highest)
    return "program pointer " + std::to_string(Calculator::prgLine);
  if (DisplayCells(Calculator::dspLine) > DisplayWidth())
    return "display line \"" + Calculator::dspLine + "\" longer than the display";
  return "";
}

} // namespace KeyDriver
