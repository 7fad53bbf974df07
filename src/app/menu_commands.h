#pragma once

#include <functional>

// What the menu commands need of the main window and of the windows that
// other folders build. The main window fills them; a command whose hook is empty
// is not offered (its item stays disabled) rather than pretending to work.
struct MenuHooks {
  // The main window.
  std::function<void()> updateLayout;  // MainWindow::UpdateLayout, after the scale or a panel flag changed
  std::function<void()> centreWindow;  // MainWindow::centreOnScreen
  std::function<void()> updateDisplay; // CalcContainer::UpdateDisplay
  std::function<void()> quit;          // the application's shutdown; empty: QCoreApplication::quit

  // The panels: each panel item works once its panel is embedded.
  std::function<bool()> tapeEmbedded;
  std::function<bool()> memoryEmbedded;

  // Windows built in other folders.
  std::function<void()> loadMemoryFile; // File_Actions::MemoryLoad
  std::function<void()> saveMemoryFile; // WFileData shown with every section ticked
  std::function<void()> showSettings;   // SettingsWindow
  std::function<void()> showAbout;      // empty: the about window of this folder
};

// The commands of the File, Edit and View menus, each named after its item.
class MenuCommands {
public:
  explicit MenuCommands(MenuHooks hooks);

  // View > "Minimum Size", "Medium Size", "Large Size", "Maximum Size": the
  // window's layout fits the scale to the screen.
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

  // Whether the command has what it needs (its hook, its panel).
  bool canLoad() const { return bool(m_hooks.loadMemoryFile); }
  bool canSave() const { return bool(m_hooks.saveMemoryFile); }
  bool canShowSettings() const { return bool(m_hooks.showSettings); }
  bool hasTape() const { return m_hooks.tapeEmbedded && m_hooks.tapeEmbedded(); }
  bool hasMemory() const { return m_hooks.memoryEmbedded && m_hooks.memoryEmbedded(); }

  // A panel counts as shown when its flag is set and the panel exists.
  bool tapeShown() const;
  bool memoryShown() const;

private:
  void setScale(double scale, bool centre);
  void endEntryAndRedraw();

  MenuHooks m_hooks;
};
