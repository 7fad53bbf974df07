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
};

SilentServices silentServices;
EngineServices* installed = &silentServices;

} // namespace

namespace Global_Methods {

EngineServices& Services() { return *installed; }

void InstallServices(EngineServices* services) { installed = services ? services : &silentServices; }

} // namespace Global_Methods
