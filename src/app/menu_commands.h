#pragma once

#include <functional>

// What the menu commands need of the main window and of the windows that
// other folders build. The application's wiring sets every hook; one left
// empty (a test that does not watch it) does nothing.
struct MenuHooks {
  // The main window.
  std::function<void()> updateLayout;                         // MainWindow::UpdateLayout, after a panel flag changed
  std::function<void(double scale, bool centre)> chooseScale; // MainWindow::ChooseScale
  std::function<void()> updateDisplay;                        // CalcContainer::UpdateDisplay
  std::function<void()> quit; // the application's shutdown; empty: QCoreApplication::quit

  // Windows built in other folders.
  std::function<void()> loadMemoryFile; // File_Actions::MemoryLoad
  std::function<void()> saveMemoryFile; // WFileData shown with every section ticked
  std::function<void()> showSettings;   // SettingsWindow
};

// The commands of the File, Edit and View menus, each named after its item.
class MenuCommands {
public:
  explicit MenuCommands(MenuHooks hooks);

  // View > "Minimum Size", "Medium Size", "Large Size", "Maximum Size": the
  // window's layout fits the scale to its screen.
  void _mViewSmall_Action();
  void _mViewMedium_Action();
  void _mViewLarge_Action();
  void _mViewFull_Action();
  // View > "Decrease Size", "Increase Size"
  void _mViewMinus5_Action();
  void _mViewPlus5_Action();
  // View > "Paper Tape", "Memory Content"
  void _mViewTape_Action();
  void _mViewMem_Action();
  // Edit > "&Undo", "&Copy", "&Paste", "Reset Calculator"
  void _mEditUndo_Action();
  void _mEditCopy_Action();
  void _mEditPaste_Action();
  void _mEditReset_Action();
  // File > "About...", "Settings...", "Open...", "Save...", "E&xit"
  void _mFileAbout_Action();
  void _mFileSettings_Action();
  void _mFileLoad_Action();
  void _mFileSave_Action();
  void _mFileQuit_Action();

  // The panels' flags, which the check marks show.
  bool tapeShown() const;
  bool memoryShown() const;

private:
  void setScale(double scale, bool centre);
  void endEntryAndRedraw();

  MenuHooks m_hooks;
};
