/*
 * Carries out the engine's keyboard requests on the face: repainting, releasing the ON key,
 * refreshing the display, opening help and calling the hooks the application may set. Each hook
 * runs only when set. Help falls back to opening Global_Variables::appWebPage.
 */
#include "face/face_keyboard_actions.h"

#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/key_layout.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kOnKeyCode = 41;

// Finds the ON key's index by its code in kKeys. The search result is dereferenced unchecked, so
// the table must hold code 41.
int onKeyIndex() {
  const auto it = std::find_if(FaceLayout::kKeys.begin(), FaceLayout::kKeys.end(),
                               [](const FaceLayout::KeyInfo& key) { return key.code == kOnKeyCode; });
  return it->index;
}

// An empty hook is skipped, so it never raises bad_function_call.
template <class... Args> void call(const std::function<void(Args...)>& hook, Args... args) {
  if (hook)
    hook(args...);
}

} // namespace

// The brightness keys: the frame and the panels in the LCD colour, at once.
void FaceKeyboardActions::repaintDisplayFrame() {
  m_face.backFrame().repaint();
  call(m_face.panelsRecolour);
}

void FaceKeyboardActions::showKeyReleased() {
  // Clears the ON key's pressed state and repaints it at once, rather than at the next paint pass.
  KbdKeyMaster& key = *m_face.Key(onKeyIndex());
  key.down = false;
  key.repaint();
}

void FaceKeyboardActions::updateDisplay() { m_face.UpdateDisplay(); }

void FaceKeyboardActions::openHelpPage() {
  if (openHelp)
    openHelp();
  else
    QDesktopServices::openUrl(QUrl(QString::fromStdString(Global_Variables::appWebPage)));
}

void FaceKeyboardActions::showSettingsWindow() { call(showSettings); }

void FaceKeyboardActions::quitApplication() { call(quit); }

void FaceKeyboardActions::setCalculatorMenusVisible(bool visible) { call(setMenusVisible, visible); }
