#pragma once

#include "engine/key_dispatch.h"

#include <functional>

class CalcContainer;

// What the key handler asks of the face and of the application. The face's
// part is done here; the application's part goes through hooks that the
// application fills at start-up. An empty hook does nothing, except the help
// page, which the system's URL handler opens.
class FaceKeyboardActions final : public Calculator::KeyboardActions {
public:
  explicit FaceKeyboardActions(CalcContainer& face) : m_face(face) {}

  std::function<void()> openHelp;            // f ON; empty: open the home page
  std::function<void()> showSettings;        // g ON
  std::function<void()> quit;                // ON while it quits
  std::function<void(bool)> setMenusVisible; // File, Edit and View follow the off state

  void repaintDisplayFrame() override;
  void showKeyReleased() override;
  void updateDisplay() override;
  void openHelpPage() override;
  void showSettingsWindow() override;
  void quitApplication() override;
  void setCalculatorMenusVisible(bool visible) override;

private:
  CalcContainer& m_face;
};
