#pragma once

#include <string>

// Everything the engine asks of the world outside it: the tape, the face,
// sounds, speech and the error box. The ui installs the real implementation at
// start-up; tests install a recording fake. Until one is installed the engine
// runs silently against a no-op implementation.
class EngineServices {
public:
  enum class Sound { Click, ClickUp, Glass, RunStop, StaplerDown, Swift, TypeReturn, Error };

  virtual ~EngineServices() = default;

  // Appends one tape line (TapeContainer.PrintKey); called only while printing.
  virtual void printKey(const std::string& keystroke, const std::string& display) = 0;
  // Starts a sound at a volume of 0..100 and returns at once.
  virtual void playSound(Sound sound, int volume) = 0;
  // Speaks a text without interrupting speech under way.
  virtual void speak(const std::string& text) = 0;
  // The modal error box: stop icon, no title, the two-line message, one "Ok" button.
  virtual void showErrorBox(const std::string& message) = 0;
  // Draws a display string at once (CalcContainer.DspNumber).
  virtual void dspNumber(const std::string& text) = 0;
  // Switches the run timer to repeating and restarts it.
  virtual void startRunTimer() = 0;

  // The rest serves a running program (Calculator::RunTimerTick and friends).
  // Switches the run timer off.
  virtual void stopRunTimer() = 0;
  // Starts the pause timer once (2000 ms); when it fires the face calls Calculator::PauseTimerAction.
  virtual void startPauseTimer() = 0;
  // Switches the pause timer off.
  virtual void stopPauseTimer() = 0;
  // Hides the display if it is shown and shows it if hidden: the blink of a run.
  virtual void toggleDisplay() = 0;
  // Makes the display visible.
  virtual void showDisplay() = 0;
  // Renders the display line, the annunciators and the memory panel (CalcContainer.UpdateDisplay).
  virtual void updateDisplay() = 0;
  // Calls Calculator::RunContinuation from the event loop as soon as pending
  // events have run (a zero-delay timer), so a fast run goes on without
  // blocking key presses. A request while one is still pending may be merged with it.
  virtual void continueRun() = 0;
};

namespace Global_Methods {
// The installed services; never null.
EngineServices& Services();
// Installs services (null restores the no-op ones); the caller keeps ownership.
void InstallServices(EngineServices* services);
} // namespace Global_Methods
