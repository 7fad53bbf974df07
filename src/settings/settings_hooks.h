#pragma once

#include <functional>
#include <string>

class QWidget;

// What the settings window asks of the face, the panels and the application.
// The application fills these at start-up; an empty hook is skipped, so a
// window without a tape or memory panel simply has nothing to repaint there.
struct SettingsHooks {
  // The face.
  std::function<void(const std::string&)> drawDisplay; // CalcContainer.DspNumber
  std::function<void()> updateDisplay;                 // CalcContainer.UpdateDisplay
  std::function<void()> repaintFrame;                  // the display frame, at once
  std::function<void()> repaintDisplay;                // the LCD canvas, at once
  std::function<void()> repaintKeyboard;               // the keyboard picture and its keys, at once
  std::function<void()> rebuildHelpTags;               // the keys' tooltips from Settings_Vars::keyEquiv

  // The panels beside the face.
  std::function<void()> updateMemoryValues; // MemoryContainer.UpdValues
  std::function<void()> repaintMemory;      // the memory panel, at once
  std::function<void()> repaintTape;        // the tape panel, at once

  // Builds the keyboard-equivalents editor inside its slot and returns the
  // editor's refill from Settings_Vars::keyEquiv (BuildCurrentEquiv).
  std::function<std::function<void()>(QWidget& slot)> embedKeyEquiv;
};
