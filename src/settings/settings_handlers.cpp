// The popups' Change handlers: each writes its setting at once, then speaks,
// plays its sample or has the face and the panels show the change.
#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/display_line.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "settings/settings_hooks_store.h"
#include "settings/settings_window.h"

#include <QComboBox>

#include <algorithm>
#include <string>

namespace {

constexpr std::int64_t kClickSample = 1;  // the key-up click
constexpr std::int64_t kEffectSample = 4; // the effects sample

// An empty hook has nothing to show the change on.
template <class Hook, class... Args> void run(const Hook& hook, const Args&... args) {
  if (hook)
    hook(args...);
}

void say(const std::string& text) {
  if (Settings_Vars::bSpeak)
    Global_Methods::Services().speak(text);
}

// The selected row; -1 while the popup shows none (a setting with no row).
int rowOf(QComboBox& popup) { return popup.currentIndex(); }

} // namespace

void SettingsWindow::refreshDisplayLine() {
  const SettingsHooks& hooks = InstalledSettingsHooks();
  // Also in program mode: the LCD shows X in the new format until the next key.
  Calculator::DisplayX();
  run(hooks.drawDisplay, Calculator::dspLine);
  if (Global_Variables::bWinMem)
    run(hooks.updateMemoryValues);
}

// A handler never stores a value taken from a missing row: a setting that
// the popup has no row for keeps its value.

void SettingsWindow::ppNumFormat_Change() {
  const int r = rowOf(ppNumFormat());
  if (r < 0)
    return;
  Settings_Vars::fixMode = ppNumFormat().itemText(r).toStdString();
  say("Display format set to " + Settings_Vars::fixMode);
  refreshDisplayLine();
}

void SettingsWindow::ppNdecs_Change() {
  const int r = rowOf(ppNdecs());
  if (r < 0)
    return;
  Settings_Vars::nDecs = r;
  say("Number of decimals set to " + std::to_string(Settings_Vars::nDecs));
  refreshDisplayLine();
}

void SettingsWindow::ppDecSep_Change() {
  const int r = rowOf(ppDecSep());
  if (r < 0)
    return;
  Settings_Vars::decSep = r == 0 ? "." : ",";
  Settings_Vars::thSep = Settings_Vars::decSep == "." ? "," : ".";
  refreshDisplayLine();
}

void SettingsWindow::ppNdigits_Change() {
  const int r = rowOf(ppNdigits());
  if (r < 0)
    return;
  Settings_Vars::nDigits = r + 10;
  say("Number of digits set to " + std::to_string(Settings_Vars::nDigits));
  // The frame's window stretches to the digit count.
  run(InstalledSettingsHooks().repaintFrame);
  refreshDisplayLine();
}

void SettingsWindow::ppDates_Change() {
  const int r = rowOf(ppDates());
  if (r < 0)
    return;
  Settings_Vars::fDate = ppDates().itemText(r).toStdString();
  say("Dates format set to " + Settings_Vars::fDate);
  run(InstalledSettingsHooks().updateDisplay);
}

// The samples play after the write: turning a group off is silent and a new
// volume is heard at that volume.

void SettingsWindow::ppClkSound_Change() {
  const int r = rowOf(ppClkSound());
  if (r < 0)
    return;
  Settings_Vars::bClickSnd = r == 0;
  Global_Methods::PlaySound(kClickSample);
}

void SettingsWindow::ppClkVol_Change() {
  const int r = rowOf(ppClkVol());
  if (r < 0)
    return;
  Settings_Vars::iClickVol = 10 * r;
  Global_Methods::PlaySound(kClickSample);
}

void SettingsWindow::ppEffSound_Change() {
  const int r = rowOf(ppEffSound());
  if (r < 0)
    return;
  Settings_Vars::bEffSnd = r == 0;
  Global_Methods::PlaySound(kEffectSample);
}

void SettingsWindow::ppEffVol_Change() {
  const int r = rowOf(ppEffVol());
  if (r < 0)
    return;
  Settings_Vars::iEffVol = 10 * r;
  Global_Methods::PlaySound(kEffectSample);
}

void SettingsWindow::ppSpoken_Change() {
  const int r = rowOf(ppSpoken());
  if (r < 0)
    return;
  Settings_Vars::bSpeak = r == 0;
  say("Spoken Feedback Enabled");
}

void SettingsWindow::ppClx_Change() {
  const int r = rowOf(ppClx());
  if (r < 0)
    return;
  Settings_Vars::bDelDigit = r == 0;
  const SettingsHooks& hooks = InstalledSettingsHooks();
  run(hooks.updateDisplay);
  // The keyboard picture carries the delete-digit or the CLx legend.
  run(hooks.repaintKeyboard);
}

void SettingsWindow::ppInsPrgm_Change() {
  const int r = rowOf(ppInsPrgm());
  if (r < 0)
    return;
  Settings_Vars::bPrgIns = r == 0;
  say("Program Insert line mode");
}

void SettingsWindow::ppExecPrgm_Change() {
  const int r = rowOf(ppExecPrgm());
  if (r < 0)
    return;
  Settings_Vars::bFast = r == 1;
  say(Settings_Vars::bFast ? "Program execution speed set to fast" : "Program execution speed set to normal");
}

void SettingsWindow::ppOnKey_Change() {
  const int r = rowOf(ppOnKey());
  if (r < 0)
    return;
  Settings_Vars::bOnKeyQuit = r == 1;
}

// Brightness 0 has no row: the popup then shows none and the brightness stays 0.
void SettingsWindow::ppDspBrght_Change() {
  const int r = rowOf(ppDspBrght());
  if (r >= 0)
    Settings_Vars::iDspBrth = r + 1;
  Global_Variables::dspColor = Global_Methods::LcdColor(std::clamp<std::int64_t>(Settings_Vars::iDspBrth, 0, 9));
  const SettingsHooks& hooks = InstalledSettingsHooks();
  run(hooks.repaintFrame);
  run(hooks.repaintDisplay);
  if (Global_Variables::bWinMem)
    run(hooks.repaintMemory);
  if (Global_Variables::bWinTape)
    run(hooks.repaintTape);
}

void SettingsWindow::ppHighLight_Change() {
  const int r = rowOf(ppHighLight());
  if (r < 0)
    return;
  Settings_Vars::bHilight = r == 0;
}
