#pragma once

#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "memory/memory_container.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The outside world of a memory-panel test: records what the panel asks of
// the face and refreshes the panel on a display update, as the face does.
class PanelServices final : public EngineServices {
public:
  struct TapeLine {
    std::string keystroke, display;
  };
  MemoryContainer* panel = nullptr;
  std::vector<TapeLine> tape;
  std::vector<Sound> sounds;
  std::vector<std::string> drawn;
  int displayUpdates = 0;

  void printKey(const std::string& keystroke, const std::string& display) override {
    tape.push_back({keystroke, display});
  }
  void playSound(Sound sound, int) override { sounds.push_back(sound); }
  void speak(const std::string&) override {}
  void showErrorBox(const std::string&) override {}
  void dspNumber(const std::string& text) override { drawn.push_back(text); }
  void startRunTimer() override {}
  void stopRunTimer() override {}
  void startPauseTimer() override {}
  void stopPauseTimer() override {}
  void toggleDisplay() override {}
  void showDisplay() override {}
  void updateDisplay() override {
    ++displayUpdates;
    if (panel && Global_Variables::bWinMem && !Global_Variables::bOFF)
      panel->UpdValues();
  }
  void continueRun() override {}
};

// A fresh engine and a fresh panel at its design size, refreshed once; its
// context menus are answered by `answer` and recorded in `offered`.
class MemoryPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Global_Methods::InstallServices(&services);
    Global_Variables::bWinMem = true;
    Global_Variables::memBackColor = {70, 70, 70};
    Global_Variables::dspColor = Global_Methods::LcdColor(9);
    panel = std::make_unique<MemoryContainer>();
    services.panel = panel.get();
    panel->setMenuChooser([this](const MemoryMenuEntries& entries, const QPoint&) {
      offered.push_back(entries);
      return answer;
    });
    panel->resize(MemoryContainer::kDesignWidth, MemoryContainer::kDesignHeight);
    panel->UpdValues();
  }
  void TearDown() override {
    services.panel = nullptr;
    Global_Methods::InstallServices(nullptr);
    Global_Variables::bWinMem = false;
  }

  static QString cell(const MemoryListView& list, int row, int column) { return list.listModel().text(row, column); }
  // The entry texts of the last menu shown.
  QStringList lastMenu() const {
    QStringList texts;
    if (!offered.empty())
      for (const MemoryMenuEntry& entry : offered.back())
        texts << entry.text;
    return texts;
  }

  PanelServices services;
  std::unique_ptr<MemoryContainer> panel;
  QString answer; // the entry the next menu returns; "" dismisses it
  std::vector<MemoryMenuEntries> offered;
};
