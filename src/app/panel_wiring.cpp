#include "app/panel_wiring.h"

#include "app/app_services.h"
#include "app/key_input_field.h"
#include "app/main_window.h"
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

namespace PanelWiring {
namespace {

void connectTape(TapeContainer& tape, AppServices& services, MainWindow& window, const QString& dataFolder) {
  services.setTapeSink(
      [&tape](const std::string& keystroke, const std::string& display) { tape.PrintKey(keystroke, display); });
  window.embedTape(&tape);
  tape.Event_Open(dataFolder);
}

void connectMemory(MemoryContainer& memory, CalcContainer& face, MainWindow& window) {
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
  hooks.repaintMemory = [&memory] { memory.repaint(); };
  hooks.repaintTape = [&tape] { tape.repaint(); };
  hooks.embedKeyEquiv = [](QWidget& slot) {
    auto* editor = new KeyEquivContainer(&slot);
    return std::function<void()>([editor] { editor->BuildCurrentEquiv(); });
  };
  SettingsWindow::InstallHooks(std::move(hooks));
  KeyEquivHooks::SetHelpTagWriter([&face](int index, const QString& tag) {
    if (KbdKeyMaster* key = face.Key(index))
      key->setToolTip(tag);
  });
}

} // namespace

void Connect(CalcContainer& face, AppServices& services, MainWindow& window, const QString& dataFolder) {
  Ftypes::Initialize();
  TapeContainer& tape = *TapeContainer::getInstance();
  MemoryContainer& memory = *MemoryContainer::getInstance();
  connectTape(tape, services, window, dataFolder);
  connectMemory(memory, face, window);
  connectSettings(face, memory, tape);
  auto& actions = face.keyboardActions();
  actions.showSettings = [] { SettingsWindow::Open(); };
  actions.quit = [] { QCoreApplication::quit(); };
}

void Close() { TapeContainer::getInstance()->Event_Close(); }

} // namespace PanelWiring
