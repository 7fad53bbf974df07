#pragma once

#include <cstdint>

// The key handler's prefix state machine: a key code, combined with the
// pending prefix in Calculator::keyPrefix, becomes a key-code line that runs
// its key procedure or, in program mode, is stored as a program line.
namespace Calculator {

// What a key press asks of the face and the application beyond the engine.
class KeyboardActions {
public:
  virtual ~KeyboardActions() = default;
  virtual void repaintDisplayFrame() = 0;           // after a brightness change
  virtual void showKeyReleased() = 0;               // f ON and g ON draw the ON key up at once
  virtual void updateDisplay() = 0;                 // CalcContainer.UpdateDisplay
  virtual void openHelpPage() = 0;                  // f ON
  virtual void showSettingsWindow() = 0;            // g ON
  virtual void quitApplication() = 0;               // ON while it quits
  virtual void setCalculatorMenusVisible(bool) = 0; // File, Edit and View follow the off state
};

// Installs the face's actions (null: none, for tests and keyrun).
void InstallKeyboardActions(KeyboardActions* actions);

// The press of the key with this key code, after the face has stopped a run,
// clicked, emptied the sequence text and drawn the key pressed.
void DispatchKey(std::int64_t code);

// The held-key part of the release: restores the display after MEM, SST, BST
// and PREFIX, stepping or executing after SST. Does nothing unless a held key set buUpEvent.
void FinishHeldKey();

} // namespace Calculator
