#include "app/menu_commands.h"

#include "app/about_window.h"
#include "app/main_layout.h"
#include "engine/calculator_state.h"
#include "engine/clearing_keys.h"
#include "engine/global_variables.h"
#include "face/x_clipboard.h"

#include <QCoreApplication>

namespace {

constexpr double kMediumScale = 0.4;
constexpr double kLargeScale = 0.5;
constexpr double kScaleStep = 0.05;

void call(const std::function<void()>& hook) {
  if (hook)
    hook();
}

} // namespace

MenuCommands::MenuCommands(MenuHooks hooks) : m_hooks(std::move(hooks)) {}

bool MenuCommands::tapeShown() const { return Global_Variables::bWinTape; }
bool MenuCommands::memoryShown() const { return Global_Variables::bWinMem; }

// The window lays the chosen scale out as far as its screen holds it.
void MenuCommands::setScale(double scale, bool centre) {
  Global_Variables::scrScale = MainLayout::ClampScale(scale);
  if (m_hooks.chooseScale)
    m_hooks.chooseScale(Global_Variables::scrScale, centre);
}

void MenuCommands::_mViewSmall_Action() { setScale(MainLayout::kMinScale, true); }
void MenuCommands::_mViewMedium_Action() { setScale(kMediumScale, true); }
void MenuCommands::_mViewLarge_Action() { setScale(kLargeScale, true); }
void MenuCommands::_mViewFull_Action() { setScale(MainLayout::kMaxScale, true); }

void MenuCommands::_mViewMinus5_Action() { setScale(Global_Variables::scrScale - kScaleStep, false); }
void MenuCommands::_mViewPlus5_Action() { setScale(Global_Variables::scrScale + kScaleStep, false); }

// Hiding a panel leaves printing as it is: a hidden tape goes on receiving lines.
void MenuCommands::_mViewTape_Action() {
  Global_Variables::bWinTape = !Global_Variables::bWinTape;
  call(m_hooks.updateLayout);
}

void MenuCommands::_mViewMem_Action() {
  Global_Variables::bWinMem = !Global_Variables::bWinMem;
  call(m_hooks.updateLayout);
}

void MenuCommands::endEntryAndRedraw() {
  Calculator::EndOfEditing();
  call(m_hooks.updateDisplay);
}

// The menu's twin of g ÷ (undo).
void MenuCommands::_mEditUndo_Action() {
  if (!Calculator::bUndo)
    return;
  Calculator::Key4310();
  endEntryAndRedraw();
}

// Copy leaves the calculator as it is, number entry included.
void MenuCommands::_mEditCopy_Action() { XClipboard::CopyX(); }

void MenuCommands::_mEditPaste_Action() {
  if (XClipboard::PasteX())
    endEntryAndRedraw();
}

// No confirmation: the settings, the tape, the panels and the scale stay.
void MenuCommands::_mEditReset_Action() {
  Calculator::InitMemory();
  endEntryAndRedraw();
}

void MenuCommands::_mFileAbout_Action() { AboutWindow::WAbout()->showModal(); }

void MenuCommands::_mFileSettings_Action() {
  endEntryAndRedraw();
  call(m_hooks.showSettings);
}

// Entry ends and the display is redrawn whatever the loader did, a cancelled dialog included.
void MenuCommands::_mFileLoad_Action() {
  call(m_hooks.loadMemoryFile);
  endEntryAndRedraw();
}

// Number entry goes on: saving takes the keyed number as X is now.
void MenuCommands::_mFileSave_Action() { call(m_hooks.saveMemoryFile); }

void MenuCommands::_mFileQuit_Action() {
  if (m_hooks.quit)
    m_hooks.quit();
  else
    QCoreApplication::quit();
}
