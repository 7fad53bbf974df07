#pragma once

#include "engine/memory_file_text.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The save-memory dialog: five boxes choose the sections of the memory file
// that "Ok" writes. There is at most one; it is discarded when it closes.
class WFileData : public QDialog {
public:
  // The open dialog, or a new one with every box ticked (not yet shown).
  static WFileData* getInstance();
  // Shows the one dialog, in front, with the boxes a command presets:
  // File > Save... all five, a memory-panel list's "Save File..." its own.
  // Returns at once; the dialog is modal to the application.
  static WFileData* showFor(const File_Actions::MemorySections& preset);

  QCheckBox& cbStk() { return *m_cbStk; }
  QCheckBox& cbFin() { return *m_cbFin; }
  QCheckBox& cbRegs() { return *m_cbRegs; }
  QCheckBox& cbPrgm() { return *m_cbPrgm; }
  QCheckBox& cbPref() { return *m_cbPref; }
  QPushButton& buOk() { return *m_buOk; }
  QPushButton& buCancel() { return *m_buCancel; }

  File_Actions::MemorySections chosenSections() const;
  void setSections(const File_Actions::MemorySections& sections);

  // Ok: writes the ticked sections through the save dialog, then closes,
  // unless nothing is ticked or the write failed.
  void buOk_Action();
  // Cancel
  void buCancel_Action();

  ~WFileData() override;

private:
  WFileData();
  void Layout();
  void CreateControls();
  QCheckBox* box(const char* name, const char* caption, int top);
  QFrame* rule(const char* name, int top);

  static inline WFileData* s_instance = nullptr;

  QCheckBox *m_cbRegs = nullptr, *m_cbPrgm = nullptr, *m_cbStk = nullptr, *m_cbFin = nullptr, *m_cbPref = nullptr;
  QLabel* m_lblTitle = nullptr;
  QPushButton *m_buOk = nullptr, *m_buCancel = nullptr;
};
