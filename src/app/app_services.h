#pragma once

#include "app/media_back_end.h"
#include "engine/services.h"

#include <functional>
#include <memory>
#include <string>

class CalcContainer;

// What the engine asks of the world, done with the real face, sounds, speech
// and message boxes. Sounds and speech start only when first used: the first
// sound or text loads their module.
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

  // Whether a sound or a text has started the sounds and the speech yet.
  bool mediaStarted() const { return m_mediaTried; }

private:
  MediaBackEnd* media();

  CalcContainer& m_face;
  TapeSink m_tape;
  std::unique_ptr<MediaBackEnd> m_media;
  bool m_mediaTried = false;
  bool m_continuationQueued = false;
};
