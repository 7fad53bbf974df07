#pragma once

#include "settings/settings_hooks.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;

// The settings window: one popup list per setting, each writing its setting
// the moment its row changes and showing the change at once (speech, sample
// sound, display, frame, brightness, keyboard legend), the "Defaults" and
// "Close" buttons, and the slot of the keyboard-equivalents editor. It keeps
// no copy of the settings. At most one exists; it is built hidden, filled
// from the settings record, and discarded when it closes.
class SettingsWindow : public QDialog {
public:
  // Set once at start-up, before the first window is built.
  static void InstallHooks(SettingsHooks hooks);

  // The open window, or a new one built hidden and filled from the settings.
  static SettingsWindow* getInstance();
  // File > Settings... and g ON: fetch the window and show it, modal.
  static SettingsWindow* Open();

  ~SettingsWindow() override;

  // Selects every popup's row from the settings record, running the handler
  // of each popup whose row changes, then has the editor refill itself.
  void UpdItems();

  QComboBox& ppNumFormat() { return popup("ppNumFormat"); }
  QComboBox& ppNdecs() { return popup("ppNdecs"); }
  QComboBox& ppDecSep() { return popup("ppDecSep"); }
  QComboBox& ppNdigits() { return popup("ppNdigits"); }
  QComboBox& ppDates() { return popup("ppDates"); }
  QComboBox& ppClkSound() { return popup("ppClkSound"); }
  QComboBox& ppClkVol() { return popup("ppClkVol"); }
  QComboBox& ppEffSound() { return popup("ppEffSound"); }
  QComboBox& ppEffVol() { return popup("ppEffVol"); }
  QComboBox& ppSpoken() { return popup("ppSpoken"); }
  QComboBox& ppClx() { return popup("ppClx"); }
  QComboBox& ppInsPrgm() { return popup("ppInsPrgm"); }
  QComboBox& ppExecPrgm() { return popup("ppExecPrgm"); }
  QComboBox& ppOnKey() { return popup("ppOnKey"); }
  QComboBox& ppDspBrght() { return popup("ppDspBrght"); }
  QComboBox& ppHighLight() { return popup("ppHighLight"); }
  QPushButton& buOk() { return button("buOk"); }
  QPushButton& buDefault() { return button("buDefault"); }
  // The editor's slot inside "Keyboard Shortcuts".
  QWidget& kbdEquiv() { return *m_kbdEquiv; }

  // The Change handlers, one per popup; each reads its own popup's row.
  void ppNumFormat_Change();
  void ppNdecs_Change();
  void ppDecSep_Change();
  void ppNdigits_Change();
  void ppDates_Change();
  void ppClkSound_Change();
  void ppClkVol_Change();
  void ppEffSound_Change();
  void ppEffVol_Change();
  void ppSpoken_Change();
  void ppClx_Change();
  void ppInsPrgm_Change();
  void ppExecPrgm_Change();
  void ppOnKey_Change();
  void buOk_Action();
  void buDefault_Action();
  void ppDspBrght_Change();
  void ppHighLight_Change();

private:
  SettingsWindow();
  void Layout();
  void CreateControls();
  void setFocusOrder();
  void Event_Open();

  QComboBox& popup(const char* name);
  QPushButton& button(const char* name);
  // Selects a row through the popup, as the user would; a row the popup
  // does not have selects none.
  void select(QComboBox& popup, int row);

  // The display refresh after a change of the number format.
  void refreshDisplayLine();

  static inline SettingsWindow* Instance = nullptr;

  QWidget* m_kbdEquiv = nullptr;
  std::function<void()> m_refillKeyEquiv;
};
