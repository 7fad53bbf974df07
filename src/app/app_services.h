#pragma once

#include "app/sound_bank.h"
#include "app/speech_queue.h"
#include "engine/services.h"

#include <functional>
#include <string>

class CalcContainer;

// What the engine asks of the world, done with the real face, sounds, speech
// and message boxes. Sounds and speech start only when first used.
class AppServices final : public EngineServices {
public:
  using TapeSink = std::function<void(const std::string& keystroke, const std::string& display)>;

  explicit AppServices(CalcContainer& face);

  // Where tape lines go (the tape panel); until one is set they are dropped.
  void setTapeSink(TapeSink sink) { m_tape = std::move(sink); }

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

private:
  CalcContainer& m_face;
  TapeSink m_tape;
  SoundBank m_sounds;
  SpeechQueue m_speech;
  bool m_continuationQueued = false;
};
