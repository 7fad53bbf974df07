/*
 * Connects the tape, the memory panel, the settings window and the menus by handing each one
 * closures over the others. Connect runs the steps in order. The tape becomes the sink for printed
 * keystrokes, the memory panel gets its load, save and focus hooks, the settings window gets its
 * face and panel hooks, and one menu bar is built over a MenuCommands kept for the run. Close only
 * finishes the tape. Disconnect empties the settings hooks and the help-tag writer and drops the
 * menu commands, so a later Connect builds a new bar.
 */
#include "app/panel_wiring.h"

#include "app/app_services.h"
#include "app/key_input_field.h"
#include "app/main_menu_bar.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "engine/calculator_state.h"
#include "face/calc_container.h"
#include "memfile/file_actions.h"
#include "memfile/ftypes.h"
#include "memfile/w_file_data.h"
#include "memory/memory_container.h"
#include "settings/key_equiv_container.h"
#include "settings/key_equiv_hooks.h"
#include "settings/settings_face_hooks.h"
#include "settings/settings_window.h"
#include "tape/tape_container.h"

#include <QCoreApplication>

#include <memory>

namespace PanelWiring {
namespace {

// Each keystroke line the engine prints reaches the tape's PrintKey together with its display
// text, whether or not the tape is shown.
void connectTape(TapeContainer& tape, AppServices& services, MainWindow& window, const QString& dataFolder) {
  services.setTapeSink(
      [&tape](const std::string& keystroke, const std::string& display) { tape.PrintKey(keystroke, display); });
  window.embedTape(&tape);
  tape.Event_Open(dataFolder);
}

void connectMemory(MemoryContainer& memory, CalcContainer& face, MainWindow& window) {
  // The first hook gives focus back to the hidden key field so typed keys reach the face again.
  // Loading and saving go through the same memory-file calls as the File menu.
  memory.setHooks({
      [&window] { window.efKeyInput()->setFocus(); },
      [] { File_Actions::MemoryLoad(); },
      [](const MemoryContainer::SaveChoice& sections) { WFileData::showFor(sections); },
  });
  window.embedMemory(&memory, [&memory] { memory.UpdLayout(); });
  face.memoryPanelRefresh = [&memory] { memory.UpdValues(); };
}

void connectSettings(CalcContainer& face, MemoryContainer& memory, TapeContainer& tape) {
  SettingsHooks hooks = FaceSettingsHooks(face);
  hooks.rebuildHelpTags = [&face] { face.UpdHelpTagKeyEq(); };
  hooks.updateMemoryValues = [&memory] { memory.UpdValues(); };
  hooks.repaintMemory = [&memory] { memory.RepaintLists(); };
  hooks.repaintTape = [&tape] { tape.RepaintList(); };
  // The two repaint closures are copied out here because `hooks` is moved into the settings window
  // further down. Reading them through `hooks` afterwards would find moved-from functions.
  face.panelsRecolour = [repaintTape = hooks.repaintTape, repaintMemory = hooks.repaintMemory] {
    repaintTape();
    repaintMemory();
  };
  // The editor is created as a Qt child of the settings window's slot, so the slot owns it. The
  // returned closure rebuilds the editor's current equivalents on request.
  hooks.embedKeyEquiv = [](QWidget& slot) {
    auto* editor = new KeyEquivContainer(&slot);
    return std::function<void()>([editor] { editor->BuildCurrentEquiv(); });
  };
  SettingsWindow::InstallHooks(std::move(hooks));
  KeyEquivHooks::SetHelpTagWriter([&face](int index, const QString& tag) {
    // Indices for which the face has no key are skipped, and their tag is dropped.
    if (KbdKeyMaster* key = face.Key(index))
      key->setToolTip(tag);
  });
}

// Number entry ends and the display is redrawn before the window opens, so settings see the keyed
// number as X.
void openSettings(CalcContainer& face) {
  Calculator::EndOfEditing();
  face.UpdateDisplay();
  SettingsWindow::Open();
}

// The menus' commands live as long as the program; the bar only refers to them.
std::unique_ptr<MenuCommands> menuCommands;

// The one window keeps its one menu bar.
void connectMenus(CalcContainer& face, MainWindow& window) {
  // A second call keeps the first bar and its hooks, which still refer to the window and face of
  // the first call.
  if (menuCommands)
    return;
  MenuHooks hooks;
  hooks.updateLayout = [&window] { window.UpdateLayout(); };
  hooks.chooseScale = [&window](double scale, bool centre) { window.ChooseScale(scale, centre); };
  hooks.updateDisplay = [&face] { face.UpdateDisplay(); };
  hooks.quit = [] { QCoreApplication::quit(); };
  hooks.loadMemoryFile = [] { File_Actions::MemoryLoad(); };
  hooks.saveMemoryFile = [] { WFileData::showFor(File_Actions::MemorySections::All()); };
  hooks.showSettings = [&face] { openSettings(face); };
  menuCommands = std::make_unique<MenuCommands>(std::move(hooks));
  auto* bar = new MainMenuBar(*menuCommands);
  window.setMenuBar(bar);
  // QMainWindow owns the bar after setMenuBar. The face reaches it only through this closure.
  face.keyboardActions().setMenusVisible = [bar](bool on) { bar->setCalculatorMenusVisible(on); };
}

} // namespace

void Connect(CalcContainer& face, AppServices& services, MainWindow& window, const QString& dataFolder) {
  Ftypes::Initialize();
  TapeContainer& tape = *TapeContainer::getInstance();
  MemoryContainer& memory = *MemoryContainer::getInstance();
  connectTape(tape, services, window, dataFolder);
  connectMemory(memory, face, window);
  connectSettings(face, memory, tape);
  connectMenus(face, window);
  auto& actions = face.keyboardActions();
  actions.showSettings = [] { SettingsWindow::Open(); };
  actions.quit = [] { QCoreApplication::quit(); };
}

void Close() { TapeContainer::getInstance()->Event_Close(); }

void Disconnect() {
  SettingsWindow::InstallHooks({});
  KeyEquivHooks::SetHelpTagWriter({});
  // After the reset, connectMenus no longer sees a bar and builds a new one.
  menuCommands.reset();
}

} // namespace PanelWiring
