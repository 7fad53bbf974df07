/*
 * A test double for the engine's services that records each request instead of acting on it: texts
 * and sounds go into lists in call order, and timer and display requests go into counters and a
 * flag. Tests compare the lists whole, which is why both record types define equality.
 */
#pragma once

#include "engine/services.h"

#include <ostream>
#include <string>
#include <vector>

// Records everything the engine asks of the outside world.
class RecordingServices final : public EngineServices {
public:
  struct TapeLine {
    std::string keystroke, display;
    friend bool operator==(const TapeLine&, const TapeLine&) = default;
    // Lets gtest show a tape line that differs as its two quoted fields.
    friend void PrintTo(const TapeLine& line, std::ostream* os) {
      *os << '"' << line.keystroke << "\" \"" << line.display << '"';
    }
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
  int runTimerStops = 0;
  int pauseTimerStarts = 0;
  int pauseTimerStops = 0;
  int displayUpdates = 0;     // updateDisplay calls
  int continuations = 0;      // continueRun requests
  // Starts visible; only toggleDisplay and showDisplay change it.
  bool displayVisible = true; // blink state

  void printKey(const std::string& keystroke, const std::string& display) override;
  void playSound(Sound sound, int volume) override;
  void speak(const std::string& text) override;
  void showErrorBox(const std::string& message) override;
  void dspNumber(const std::string& text) override;
  void startRunTimer() override;
  void stopRunTimer() override;
  void startPauseTimer() override;
  void stopPauseTimer() override;
  void toggleDisplay() override;
  void showDisplay() override;
  void updateDisplay() override;
  void continueRun() override;
};
