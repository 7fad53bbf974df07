#pragma once

#include "engine/services.h"

#include <string>
#include <utility>
#include <vector>

// Records everything the engine asks of the outside world.
class RecordingServices final : public EngineServices {
public:
  struct TapeLine {
    std::string keystroke, display;
    friend bool operator==(const TapeLine&, const TapeLine&) = default;
  };
  struct PlayedSound {
    Sound sound;
    int volume;
    friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
  };

  std::vector<TapeLine> tape;
  std::vector<PlayedSound> sounds;
  std::vector<std::string> spoken;
  std::vector<std::string> errorBoxes;
  std::vector<std::string> drawn; // dspNumber texts
  int runTimerStarts = 0;

  void printKey(const std::string& keystroke, const std::string& display) override;
  void playSound(Sound sound, int volume) override;
  void speak(const std::string& text) override;
  void showErrorBox(const std::string& message) override;
  void dspNumber(const std::string& text) override;
  void startRunTimer() override;
};
