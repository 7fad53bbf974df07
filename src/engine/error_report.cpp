/*
 * Keeps the pending error in the global flags and texts, reports it on the tape, through speech
 * and in an error box, and maps sound codes onto the service's sounds. Clicks and effects each
 * honour their own on/off setting and volume.
 */
#include "engine/error_report.h"

#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

namespace Global_Methods {

void SetError(const std::string& text) {
  Global_Variables::bError = true;
  Global_Variables::errText = text;
}

// The title is stored before the one-text overload sets the flag and detail.
void SetError(const std::string& title, const std::string& text) {
  Global_Variables::errTitle = title;
  SetError(text);
}

void ShowErrorMessage() {
  const std::string message = Global_Variables::errTitle + "\n" + Global_Variables::errText;
  Calculator::Print("*" + Global_Variables::errTitle + "*", "");
  if (Settings_Vars::bSpeak)
    Services().speak(message);
  Services().showErrorBox(message);
  // Only the flag is cleared, so a later one-text SetError reuses this title.
  Global_Variables::bError = false;
}

void PlaySound(std::int64_t code) {
  using Sound = EngineServices::Sound;
  const bool click = code == 0 || code == 1;
  const bool effect = code >= 2 && code <= 6;
  if ((click && !Settings_Vars::bClickSnd) || (effect && !Settings_Vars::bEffSnd))
    return;
  // Codes outside 0..6, such as kSoundError, always play the error sound, whatever the two
  // switches say, at the effect volume.
  const Sound sound = click || effect ? static_cast<Sound>(code) : Sound::Error;
  const std::int64_t volume = click ? Settings_Vars::iClickVol : Settings_Vars::iEffVol;
  Services().playSound(sound, static_cast<int>(volume));
}

} // namespace Global_Methods
