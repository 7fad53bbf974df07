#include "settings/settings_face_hooks.h"

#include "face/calc_container.h"
#include "face/key_layout.h"

SettingsHooks FaceSettingsHooks(CalcContainer& face) {
  SettingsHooks hooks;
  hooks.drawDisplay = [&face](const std::string& text) { face.DspNumber(text); };
  hooks.updateDisplay = [&face] { face.UpdateDisplay(); };
  hooks.repaintFrame = [&face] { face.backFrame().repaint(); };
  hooks.repaintDisplay = [&face] { face.Display().repaint(); };
  hooks.repaintKeyboard = [&face] {
    face.kbdNormal().repaint();
    // The keys lie above the keyboard canvas and show their own part of the picture.
    for (int i = 0; i < FaceLayout::kKeyCount; ++i)
      face.Key(i)->repaint();
  };
  return hooks;
}
