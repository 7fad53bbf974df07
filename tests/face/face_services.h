/*
 * EngineServices for face tests: every request is recorded in the public RecordingServices member,
 * and dspNumber and updateDisplay are also passed on to the face. The engine's output can then be
 * checked both as recorded calls and as drawn widgets.
 */
#pragma once

#include "face/calc_container.h"
#include "support/recording_services.h"

// Records what the engine asks, as RecordingServices does, and hands the
// display requests on to the face, as the application's services do.
class FaceServices final : public EngineServices {
public:
  explicit FaceServices(CalcContainer& face) : m_face(face) {}

  // Public so tests can read what was recorded and clear it with record = {} between steps.
  RecordingServices record;

  void printKey(const std::string& keystroke, const std::string& display) override {
    record.printKey(keystroke, display);
  }
  void playSound(Sound sound, int volume) override { record.playSound(sound, volume); }
  void speak(const std::string& text) override { record.speak(text); }
  void showErrorBox(const std::string& message) override { record.showErrorBox(message); }
  void dspNumber(const std::string& text) override {
    record.dspNumber(text);
    // The text is recorded before it is drawn, so the record holds it even if drawing throws.
    m_face.DspNumber(text);
  }
  void startRunTimer() override { record.startRunTimer(); }
  void stopRunTimer() override { record.stopRunTimer(); }
  void startPauseTimer() override { record.startPauseTimer(); }
  void stopPauseTimer() override { record.stopPauseTimer(); }
  void toggleDisplay() override { record.toggleDisplay(); }
  void showDisplay() override { record.showDisplay(); }
  void updateDisplay() override {
    record.updateDisplay();
    // The recorder sees the refresh first; then the face applies the engine state to its labels.
    m_face.UpdateDisplay();
  }
  void continueRun() override { record.continueRun(); }

private:
  CalcContainer& m_face;
};
