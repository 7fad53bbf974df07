/*
 * Implements each service by appending its arguments to the matching list or by counting the call,
 * so a test can read afterwards what the engine asked for and in what order.
 */
#include "support/recording_services.h"

void RecordingServices::printKey(const std::string& keystroke, const std::string& display) {
  tape.push_back({keystroke, display});
}

void RecordingServices::playSound(Sound sound, int volume) { sounds.push_back({sound, volume}); }

void RecordingServices::speak(const std::string& text) { spoken.push_back(text); }

void RecordingServices::showErrorBox(const std::string& message) { errorBoxes.push_back(message); }

void RecordingServices::dspNumber(const std::string& text) { drawn.push_back(text); }

void RecordingServices::startRunTimer() { ++runTimerStarts; }

void RecordingServices::stopRunTimer() { ++runTimerStops; }

void RecordingServices::startPauseTimer() { ++pauseTimerStarts; }

void RecordingServices::stopPauseTimer() { ++pauseTimerStops; }

// Flips rather than sets, so two toggles leave the flag as it was; showDisplay always leaves it
// visible.
void RecordingServices::toggleDisplay() { displayVisible = !displayVisible; }

void RecordingServices::showDisplay() { displayVisible = true; }

void RecordingServices::updateDisplay() { ++displayUpdates; }

void RecordingServices::continueRun() { ++continuations; }
