/*
 * Holds the installed EngineServices behind a pointer that starts at, and falls back to, a
 * do-nothing implementation, so Services() always has an object to return.
 */
#include "engine/services.h"

namespace {

class SilentServices final : public EngineServices {
public:
  void printKey(const std::string&, const std::string&) override {}
  void playSound(Sound, int) override {}
  void speak(const std::string&) override {}
  void showErrorBox(const std::string&) override {}
  void dspNumber(const std::string&) override {}
  void startRunTimer() override {}
  void stopRunTimer() override {}
  void startPauseTimer() override {}
  void stopPauseTimer() override {}
  void toggleDisplay() override {}
  void showDisplay() override {}
  void updateDisplay() override {}
  void continueRun() override {}
};

SilentServices silentServices;
EngineServices* installed = &silentServices;

} // namespace

namespace Global_Methods {

EngineServices& Services() { return *installed; }

// The pointer is only stored, not owned: the caller must keep the object alive until another is
// installed.
void InstallServices(EngineServices* services) { installed = services ? services : &silentServices; }

} // namespace Global_Methods
