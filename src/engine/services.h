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
};

namespace Global_Methods {
// The installed services; never null.
EngineServices& Services();
// Installs services (null restores the no-op ones); the caller keeps ownership.
void InstallServices(EngineServices* services);
} // namespace Global_Methods
