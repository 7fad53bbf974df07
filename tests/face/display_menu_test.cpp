/*
 * Tests the display's popup menu. choose sends a mouse press to the display, and the chooser set
 * in SetUp records the offered items and answers with the prepared choice, so no real menu opens.
 * Copy writes X as plain text, and Paste reads it back exactly whatever the locale. Paste rejects
 * any text that is not a finite number with an error sound and changes nothing. A paste lifts the
 * stack by the lift and pending rules. Clear acts as a first press of CLx. RecordingServices
 * collects the sounds and tape lines the checks read.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/services.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMouseEvent>

#include <array>
#include <clocale>
#include <cstring>
#include <string>

namespace {

using Sound = EngineServices::Sound;

class DisplayMenu : public ::testing::Test {
protected:
  void SetUp() override {
    // Services are installed so sounds and tape lines reach the recorder; TearDown removes them
    // and restores ShowPopupMenu so later tests get the real menu.
    Global_Methods::InstallServices(&services);
    face.displayMenuChooser = [this](const QStringList& items, const QPoint&) {
      offered = items;
      return choice;
    };
  }
  void TearDown() override {
    face.displayMenuChooser = ShowPopupMenu;
    Global_Methods::InstallServices(nullptr);
  }

  // A mouse press on the display, answered with `item` (nothing: dismissed).
  void choose(std::optional<QString> item) {
    choice = std::move(item);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), face.Display().mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&face.Display(), &press);
  }
  void setStack(std::array<double, 4> xyzt) {
    for (std::size_t i = 0; i < 4; ++i)
      Calculator::Stk[i + 1] = xyzt[i];
  }
  std::array<double, 4> stack() const {
    return {Calculator::Stk[1], Calculator::Stk[2], Calculator::Stk[3], Calculator::Stk[4]};
  }
  bool errorSoundPlayed() const {
    for (const auto& played : services.sounds)
      if (played.sound == Sound::Error)
        return true;
    return false;
  }

  RecordingServices services;
  // Set up when the fixture is built, before SetUp runs, so SetUp can already replace the chooser.
  CalcContainer& face = PrepareFace(1.0);
  std::optional<QString> choice;
  QStringList offered;
};

TEST_F(DisplayMenu, OffersCopyPasteAndClearAndDismissingChangesNothing) {
  Calculator::keyPrefix = "35";
  Calculator::bUndo = true;
  face.UpdateDisplay();
  // dspLine changes after the last refresh, so if dismissing redrew the display the picture's
  // cacheKey would change.
  Calculator::dspLine = " 9.00";
  const qint64 shown = face.dspPic().cacheKey();
  choose(std::nullopt);
  EXPECT_EQ(offered, (QStringList{"Copy", "Paste", "-", "Clear"}));
  EXPECT_EQ(Calculator::keyPrefix, "35");
  EXPECT_TRUE(face.imgUndo().isVisibleTo(&face));
  EXPECT_EQ(face.dspPic().cacheKey(), shown) << "dismissing refreshes nothing";
}

// Makes the machine look German (comma decimals) for Qt and, where the
// locale is installed, for the C library; restores both afterwards.
class CommaLocale {
public:
  // setlocale with nullptr only queries; its text is copied into m_c because a later setlocale
  // call may overwrite it.
  CommaLocale() : m_qt(QLocale()), m_c(std::setlocale(LC_ALL, nullptr)) {
    qputenv("LC_ALL", "de_DE.UTF-8");
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~CommaLocale() {
    // The Qt default, the C locale and the environment variable are restored in the reverse order
    // of setting them.
    QLocale::setDefault(m_qt);
    std::setlocale(LC_ALL, m_c.c_str());
    qunsetenv("LC_ALL");
  }

private:
  QLocale m_qt;
  std::string m_c;
};

TEST_F(DisplayMenu, CopyThenPasteGivesBackXExactlyUnderACommaLocale) {
  CommaLocale german;
  // If Qt did not switch to comma decimals, the rest of this test would prove nothing.
  ASSERT_EQ(QLocale().decimalPoint(), ",");
  const struct {
    double x;
    const char* text; // the plain text Copy writes, whatever the locale
  } rows[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {-1234567.891, "-1234567.891"},
      {6.02214076e23, "6.02214076e+23"},
      {-2.5e-300, "-2.5e-300"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0, "0"},
      {5e-324, "5e-324"},
      {-9.999999999e99, "-9.999999999e+99"},
      {1.234, "1.234"}, // a German text of 1234
      {-123.456, "-123.456"},
  };
  for (const auto& row : rows) {
    setStack({row.x, 2, 3, 4});
    choose("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), row.text);
    setStack({0, 0, 0, 0});
    // Lift off, so the paste replaces X rather than pushing it.
    Calculator::bLift = false;
    choose("Paste");
    // Comparing bytes demands the exact double back, the last bit and the sign included.
    EXPECT_EQ(std::memcmp(&Calculator::Stk[1], &row.x, sizeof row.x), 0) << row.text;
  }
  EXPECT_FALSE(errorSoundPlayed());
}

TEST_F(DisplayMenu, PasteLiftsOnlyWhenTheLiftIsOnAndNothingWaits) {
  struct Case {
    bool lift, pending;
    std::array<double, 4> after;
  };
  // Only lift on with nothing pending pushes 7.5 and loses T 4; either other case replaces X.
  const Case cases[] = {
      {true, false, {7.5, 1, 2, 3}},
      {false, false, {7.5, 2, 3, 4}},
      {true, true, {7.5, 2, 3, 4}},
  };
  Global_Variables::bPrint = true;
  for (const auto& c : cases) {
    setStack({1, 2, 3, 4});
    Calculator::bLift = c.lift;
    Calculator::bPending = c.pending;
    Calculator::keyPrefix = "45";
    // Surrounding blanks, tabs and the newline are accepted.
    QGuiApplication::clipboard()->setText(" \t7.5\n");
    services.tape.clear();
    choose("Paste");
    EXPECT_EQ(stack(), c.after) << c.lift << c.pending;
    EXPECT_EQ(services.tape, (std::vector<RecordingServices::TapeLine>{{"Paste", Global_Methods::Display(7.5)}}));
    EXPECT_TRUE(Calculator::keyPrefix.empty()) << "the paste ends editing";
    EXPECT_TRUE(Calculator::bLift);
    // rfind at position 0 tests that dspLine starts with the formatted 7.5.
    EXPECT_EQ(Calculator::dspLine.rfind(Global_Methods::Display(7.5), 0), 0U) << Calculator::dspLine;
  }
  Global_Variables::bPrint = false;
}

TEST_F(DisplayMenu, PasteOfAnythingButAFiniteNumberChangesNothing) {
  Global_Variables::bPrint = true;
  // Comma decimals, grouping, inner spaces, inf, nan, hex and trailing letters are all refused, as
  // are empty and blank text.
  for (const char* text : {"hello", "", "   ", "1,5", "1.234,5", "12 34", "inf", "nan", "0x10", "5abc"}) {
    setStack({1, 2, 3, 4});
    Calculator::bLift = true;
    Calculator::keyPrefix = "45";
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    services.sounds.clear();
    services.tape.clear();
    choose("Paste");
    EXPECT_EQ(stack(), (std::array<double, 4>{1, 2, 3, 4})) << text;
    EXPECT_TRUE(errorSoundPlayed()) << text;
    EXPECT_TRUE(services.tape.empty()) << text;
    // A refused paste keeps the prefix, so editing goes on as before.
    EXPECT_EQ(Calculator::keyPrefix, "45") << text;
  }
  Global_Variables::bPrint = false;
}

TEST_F(DisplayMenu, ClearActsAsAFirstPressOfClxUnlessClxWasJustPressed) {
  setStack({5, 6, 7, 8});
  // Two menu Clears in a row each count as a first press, so an undo record remains, while the
  // undo image is hidden.
  choose("Clear");
  choose("Clear");
  EXPECT_EQ(Calculator::Stk[1], 0);
  EXPECT_FALSE(Calculator::UndoStack.empty()) << "the second is a first press too and leaves its undo record";
  EXPECT_FALSE(face.imgUndo().isVisibleTo(&face));

  Calculator::Stk[1] = 9;
  // A real CLx key leaves "35" as the prefix, which makes the menu's Clear the second press.
  ASSERT_TRUE(PressLine("35")); // CLx
  ASSERT_EQ(Calculator::keyPrefix, "35");
  choose("Clear");
  EXPECT_TRUE(Calculator::UndoStack.empty()) << "right after CLx the menu's Clear is the second press";
  EXPECT_EQ(Calculator::Stk[1], 0);
}

} // namespace
