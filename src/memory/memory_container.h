#pragma once

#include "engine/memory_file_text.h"
#include "engine/stored_value.h"
#include "memory/memory_list_model.h"
#include "memory/memory_list_view.h"
#include "memory/memory_menu.h"
#include "memory/memory_snapshot.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <functional>

// The memory panel: the strip below the face that shows the program memory
// (left), the stack above the financial registers (middle) and the storage
// registers (right), 850 x 300 units at its design width. A press on a row
// marks it and opens a context menu whose commands edit that memory.
//
// The main window places the panel, shows it while Global_Variables::bWinMem
// is set and calls UpdLayout after sizing it; the face's display update calls
// UpdValues while the panel is shown and the calculator is on. The panel
// redraws through the engine services (updateDisplay, dspNumber) and reaches
// the rest of the application only through its Hooks.
class MemoryContainer : public QWidget {
public:
  static constexpr int kDesignWidth = 850;
  static constexpr int kDesignHeight = 300;

  // The sections that "Save File..." proposes to save (the save dialog's boxes).
  using SaveChoice = File_Actions::MemorySections;
  // What the panel asks of the application. An unset hook does nothing;
  // without loadFile or saveFile the menus show that entry disabled.
  struct Hooks {
    std::function<void()> focusKeyInput;             // the main window's key field takes the focus
    std::function<void()> loadFile;                  // File_Actions::MemoryLoad
    std::function<void(const SaveChoice&)> saveFile; // opens WFileData with these boxes ticked
  };

  // The one panel of the run, created hidden on first use.
  static MemoryContainer* getInstance();
  explicit MemoryContainer(QWidget* parent = nullptr);
  ~MemoryContainer() override;

  void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
  // Replaces the popup menu (tests answer it without a modal loop).
  void setMenuChooser(MemoryMenuChooser chooser) { m_chooser = std::move(chooser); }

  // The controls, in creation order.
  QFrame& bckReg() const { return *m_bckReg; }
  QFrame& bckStkFin() const { return *m_bckStkFin; }
  QFrame& bckPrg() const { return *m_bckPrg; }
  MemoryListView& lbReg() const { return *m_lbReg; }
  QLabel& stxStoRegs() const { return *m_stxStoRegs; }
  MemoryListView& lbPrg() const { return *m_lbPrg; }
  QLabel& stxPrgMem() const { return *m_stxPrgMem; }
  QLabel& stxStack() const { return *m_stxStack; }
  MemoryListView& lbFin() const { return *m_lbFin; }
  MemoryListView& lbStk() const { return *m_lbStk; }
  QLabel& stxFinancial() const { return *m_stxFinancial; }

  // Rewrites the four lists from the engine's state; only rows whose source
  // changed since the last refresh are rebuilt.
  void UpdValues();
  // Places the three columns and their captions and lists for the panel's width.
  void UpdLayout();
  // Repaints every cell at once in the current LCD colour. Repainting the
  // panel alone does not reach the lists: its columns cover it entirely.
  void RepaintLists();

  // The cell clicks of the four lists; row is the clicked row, globalPos the pointer.
  void lbReg_CellClick(int row, QPoint globalPos);
  void lbPrg_CellClick(int row, QPoint globalPos);
  void lbFin_CellClick(int row, QPoint globalPos);
  void lbStk_CellClick(int row, QPoint globalPos);

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void createControls();
  void applyBackgroundColour();

  // Steps shared by every list click.
  bool clicksAccepted();
  static bool toggleSelection(MemoryListView& list, int row);
  QString chooseEntry(const MemoryMenuEntries& entries, const QPoint& globalPos);
  MemoryMenuEntries withFileEntries(MemoryMenuEntries entries) const;
  // Copy, Paste and Clear on a row's value; false when the prefix is none of them.
  bool runValueCommand(QStringView prefix, StoredValue& value, bool& refused);
  // "Load File..." and "Save File..."; false when the prefix is neither.
  bool runFileCommand(QStringView prefix, const SaveChoice& save);
  // The ending step of a command: ends number entry and redraws, or, for a
  // refused command, only sounds the error.
  void finishCommand(bool refused);

  static inline MemoryContainer* MemObj = nullptr;

  Hooks m_hooks;
  MemoryMenuChooser m_chooser = PopupMemoryMenu;
  MemorySnapshot m_snapshot;
  MemoryListModel m_stkModel, m_finModel, m_regModel, m_prgModel;

  QFrame* m_bckReg = nullptr;
  QFrame* m_bckStkFin = nullptr;
  QFrame* m_bckPrg = nullptr;
  MemoryListView* m_lbReg = nullptr;
  QLabel* m_stxStoRegs = nullptr;
  MemoryListView* m_lbPrg = nullptr;
  QLabel* m_stxPrgMem = nullptr;
  QLabel* m_stxStack = nullptr;
  MemoryListView* m_lbFin = nullptr;
  MemoryListView* m_lbStk = nullptr;
  QLabel* m_stxFinancial = nullptr;
};
