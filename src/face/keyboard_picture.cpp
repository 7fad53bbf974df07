#include "face/keyboard_picture.h"

#include "engine/calculator_state.h"
#include "engine/settings_vars.h"
#include "face/resources.h"

const QPixmap& KeyboardPicture(bool forKey) {
  const bool f = Settings_Vars::bHilight && Calculator::keyPrefix == "42";
  const bool g = forKey && Settings_Vars::bHilight && Calculator::keyPrefix == "43";
  if (Settings_Vars::bDelDigit)
    return f ? Resources::KxDxF() : g ? Resources::KxDxG() : Resources::KxDxN();
  return f ? Resources::KxCxF() : g ? Resources::KxCxG() : Resources::KxCxN();
}
