/*
 * Builds the real face with PrepareFace(0.3), installs recording services, and wraps the face's
 * drawing and repaint hooks so each call logs its name in calls before it runs. The memory, tape
 * and help-tag hooks only log. All hooks are installed before any test opens the window, and
 * open() clears what the opening logged, sounds and speech included. TearDown deletes the window
 * before it removes the hooks and services.
 */
#pragma once

// The settings window over the real face, shared by its test files.

#include "engine/calculator_state.h"
#include "engine/display_line.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/key_layout.h"
#include "settings/settings_face_hooks.h"
#include "settings/settings_window.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;
using Sounds = std::vector<RecordingServices::PlayedSound>;
using Sound = EngineServices::Sound;
using Played = RecordingServices::PlayedSound;
using Calls = std::vector<std::string>;

inline constexpr Sound kClickSample = Sound::ClickUp;
// This is the sound the effects-volume handler plays, as the opening test expects.
inline constexpr Sound kEffectSample = static_cast<Sound>(4);

// The real face behind the hooks, with every hook call logged by name.
class SettingsWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    face = &PrepareFace(0.3);
    Global_Methods::InstallServices(&services);
    SettingsHooks hooks = FaceSettingsHooks(*face);
    logged(hooks.drawDisplay, "drawDisplay");
    logged(hooks.updateDisplay, "updateDisplay");
    logged(hooks.repaintFrame, "repaintFrame");
    logged(hooks.repaintDisplay, "repaintDisplay");
    logged(hooks.repaintKeyboard, "repaintKeyboard");
    hooks.rebuildHelpTags = [this] { calls.push_back("rebuildHelpTags"); };
    hooks.updateMemoryValues = [this] { calls.push_back("updateMemoryValues"); };
    hooks.repaintMemory = [this] { calls.push_back("repaintMemory"); };
    hooks.repaintTape = [this] { calls.push_back("repaintTape"); };
    // The key-equivalence slot gets a line edit, kept as editorField for the tab-order test, and a
    // refill callback that only logs.
    hooks.embedKeyEquiv = [this](QWidget& slot) {
      editorField = new QLineEdit(&slot);
      return std::function<void()>([this] { calls.push_back("refillKeyEquiv"); });
    };
    SettingsWindow::InstallHooks(std::move(hooks));
  }

  void TearDown() override {
    // QPointer is null if the window is already gone, and deleting null does nothing.
    delete window.data();
    SettingsWindow::InstallHooks({});
    Global_Methods::InstallServices(nullptr);
  }

  template <class Hook> void logged(Hook& hook, const char* name) {
    // The original hook is copied into the lambda before it is overwritten, so the wrapper calls
    // the face's hook rather than itself, whatever the argument list.
    hook = [this, name, inner = hook](const auto&... args) {
      calls.push_back(name);
      inner(args...);
    };
  }

  // Opens the window and forgets what the opening did.
  SettingsWindow& open() {
    window = SettingsWindow::getInstance();
    forget();
    return *window;
  }

  void forget() {
    calls.clear();
    services.sounds.clear();
    services.spoken.clear();
  }

  QComboBox& popup(const std::string& name) { return *window->findChild<QComboBox*>(QString::fromStdString(name)); }

  std::string shown(const std::string& name) { return popup(name).currentText().toStdString(); }

  CalcContainer* face = nullptr;
  RecordingServices services;
  QPointer<SettingsWindow> window;
  QPointer<QLineEdit> editorField;
  Calls calls;
};

// Key events travel up to the window as typed keys do.
inline void pressKey(QWidget& target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
}

// Maps the control's origin into the window and keeps its size, so controls inside group boxes
// compare with window-level rectangles.
inline QRect inWindow(const QWidget& control, const QWidget& window) {
  return QRect(control.mapTo(&window, QPoint()), control.size());
}
