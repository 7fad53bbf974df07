#pragma once

#include "engine/services.h"
#include "memfile/memory_file_dialogs.h"
#include "memfile/w_file_data.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// Answers the memory files' dialogs as a test tells it and records what was asked.
class ScriptedDialogs final : public MemoryFileDialogs {
public:
  QString openAnswer;   // empty: the user cancels
  QString saveAnswer;   // empty: the user cancels
  QStringList asked;    // "open <filter>" or "save <filter> <name>"
  QStringList messages; // plain message boxes

  QString openFileName(const Ftypes::FileType& type) override {
    asked << "open " + File_Actions::DialogFilter(type);
    return openAnswer;
  }
  QString saveFileName(const Ftypes::FileType& type, const QString& proposedName) override {
    asked << "save " + File_Actions::DialogFilter(type) + " " + proposedName;
    return saveAnswer;
  }
  void showMessage(const QString& text) override { messages << text; }
};

// A factory engine, recording services and scripted dialogs, and a
// temporary folder for the files; no user file is ever touched.
class MemfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(folder.isValid());
    Global_Methods::InstallServices(&services);
    File_Actions::InstallDialogs(&dialogs);
    ResetEngine();
  }

  void TearDown() override {
    if (WFileData* open = WFileData::getInstance())
      delete open;
    File_Actions::InstallDialogs(nullptr);
    Global_Methods::InstallServices(nullptr);
  }

  // Runs the deletes that closed windows asked for.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QString path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  RecordingServices services;
  ScriptedDialogs dialogs;
};
