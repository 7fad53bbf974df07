#include "engine/run_timer.h"

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/program_run.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <chrono>

namespace Calculator {
namespace {

using Clock = std::chrono::steady_clock;

// A fast run gives the event loop back after about this long, so key presses
// and timers are handled while an endless program runs.
constexpr auto kBatchTime = std::chrono::milliseconds(20);
constexpr int kLinesPerClockCheck = 32;
constexpr std::int64_t kStopSound = 2;

RunTimerState timers;

EngineServices& face() { return Global_Methods::Services(); }

bool pointerOutsideMemory() { return prgLine < 0 || prgLine > Global_Variables::maxlistsize; }

// The end of a run: the stop line, the stop sound, the timer off, the display
// back; an error that stopped the run is shown now, so none is left stale.
void stopSequence() {
  Print("[ R/S ]->STOP", "");
  EndOfEditing();
  Global_Methods::PlaySound(kStopSound);
  timers.runTimerOn = false;
  face().stopRunTimer();
  face().updateDisplay();
  face().showDisplay();
  if (Global_Variables::bError)
    Global_Methods::ShowErrorMessage();
}

void runFastBatch() {
  const auto deadline = Clock::now() + kBatchTime;
  for (int lines = 1; !bPause && bPrgRun; ++lines) {
    ExecuteCommand();
    if ((Global_Variables::bError || pointerOutsideMemory()) && bPrgRun)
      Key31();
    if (lines % kLinesPerClockCheck == 0 && Clock::now() >= deadline)
      break;
  }
}

// The lines of one tick or continuation, then a pause begins or a fast run
// asks for its next batch.
void runLines() {
  if (Settings_Vars::bFast)
    runFastBatch();
  else
    ExecuteCommand();
  if (bPause) {
    Global_Methods::PlaySound(kStopSound);
    face().dspNumber(dspLine);
    face().showDisplay();
    timers.pauseTimerOn = true;
    face().startPauseTimer();
    return;
  }
  if (Settings_Vars::bFast && bPrgRun && !timers.continuationQueued) {
    timers.continuationQueued = true;
    face().continueRun();
  }
}

// Something escaped a tick: the run and both timers stop, the display comes
// back and one error is left to show.
void stopAfterFailure() {
  bPrgRun = false;
  bPause = false;
  timers = {};
  const bool errorPending = Global_Variables::bError; // the likelier cause: keep it
  Global_Variables::bError = true;
  try {
    if (!errorPending)
      Global_Methods::SetError("ERROR: Program run", "The program stopped on an internal failure");
    face().stopRunTimer();
    face().stopPauseTimer();
    EndOfEditing();
    face().updateDisplay();
    face().showDisplay();
    Global_Methods::ShowErrorMessage();
  } catch (...) {
    // The face is failing too; the error stays pending for the next key release.
  }
}

} // namespace

const RunTimerState& RunTimers() { return timers; }

void ForgetRunTimers() { timers = {}; }

void StartRunTimer() {
  timers.runTimerOn = true;
  timers.continuationQueued = false;
  face().startRunTimer();
}

void RunTimerTick() {
  // A tick that outlives the stop (the face failed to switch the timer off) does nothing.
  if (bPause || !timers.runTimerOn)
    return;
  try {
    face().toggleDisplay();
    if (Global_Variables::bError || prgLine > Global_Variables::maxlistsize) {
      bPrgRun = false;
    } else if (prgLine < 0) {
      bPrgRun = false;
      prgLine = 0;
    }
    if (!bPrgRun) {
      stopSequence();
      return;
    }
    runLines();
  } catch (...) {
    stopAfterFailure();
  }
}

void RunContinuation() {
  timers.continuationQueued = false;
  if (!bPrgRun || bPause || !timers.runTimerOn)
    return;
  try {
    runLines();
  } catch (...) {
    stopAfterFailure();
  }
}

void PauseTimerAction() {
  bPause = false;
  timers.pauseTimerOn = false;
  try {
    face().stopPauseTimer();
    face().dspNumber(kRunningText);
  } catch (...) {
    stopAfterFailure();
  }
}

} // namespace Calculator
