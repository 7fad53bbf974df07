#pragma once

// The steps of the face's run timer (100 ms, repeating) and pause timer
// (2000 ms, single shot). The face owns the timers and calls these when they
// fire; everything it has to do in turn is asked through EngineServices.
namespace Calculator {

inline constexpr const char* kRunningText = "  RUNNIN9  ";

// What the engine has asked of the face's timers, so that a driver without
// real timers (keyrun, the tests) can replay them in order.
struct RunTimerState {
  bool runTimerOn = false;
  bool pauseTimerOn = false;
  bool continuationQueued = false; // a fast run waits for RunContinuation
};
const RunTimerState& RunTimers();
// Forgets the timers, as at start: the face that owned them is gone.
void ForgetRunTimers();

// Switches the run timer on for a run that R/S starts.
void StartRunTimer();

// The run tick: blinks the display and runs the line at the pointer, or in
// fast mode a batch of lines; stops the run once its flag is clear.
void RunTimerTick();
// The next batch of a fast run, asked for through EngineServices::continueRun
// so that key presses and timers are handled between batches.
void RunContinuation();
// The end of a PSE pause.
void PauseTimerAction();

} // namespace Calculator
