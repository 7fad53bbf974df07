#pragma once

#include "engine/global_variables.h"
#include "engine/services.h"
#include "face/face_fixture.h"
#include "face/resources.h"
#include "support/key_press.h"
#include "support/recording_services.h"
#include "tape/tape_container.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const TapeLine& line, std::ostream* os) {
  *os << '"' << line.keystroke.toStdString() << "\" \"" << line.display.toStdString() << '"';
}

// A fresh engine, recording services, a temporary data folder and a shown
// tape panel at its design size, its message box recorded.
class TapeTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Global_Methods::InstallServices(&services);
    Resources::SetResourceFolder(BuiltResourceFolder());
    Global_Variables::tapeBackColor = {150, 150, 150};
    Global_Variables::dspColor = {210, 230, 180};
    ASSERT_TRUE(dataDir.isValid());
    openTape();
  }

  void TearDown() override { Global_Methods::InstallServices(nullptr); }

  // A new panel, opened on the data folder, as at start-up.
  void openTape() {
    tape = std::make_unique<TapeContainer>();
    tape->setMessageBox([this](const QString& text) { messages << text; });
    tape->Event_Open(dataDir.path());
    tape->show();
  }

  // Quits and starts again: the panel closes and a new one opens.
  void restart() {
    tape->Event_Close();
    openTape();
  }

  // A left-button press and release in the middle of a tool button.
  static void click(buToolMaster& button) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const QPointF at(25, 15);
      const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
      QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(&button, &event);
    }
  }

  QString paperPath() const { return dataDir.filePath(QStringLiteral("PaperData.txt")); }

  QByteArray paperBytes() const {
    QFile file(paperPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void writePaper(const QByteArray& bytes) const {
    QFile file(paperPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  std::vector<TapeLine> lines() const {
    std::vector<TapeLine> all;
    const TapeLines& kept = tape->tape();
    for (std::size_t row = 0; row < kept.size(); ++row)
      all.push_back(kept.at(row));
    return all;
  }

  RecordingServices services;
  QTemporaryDir dataDir;
  std::unique_ptr<TapeContainer> tape;
  QStringList messages;
};
