/*
 * Drives typed keys through the main window's key field and checks which calculator face key each
 * one holds, and what the recorded services hear. The fixture installs a recording service before
 * opening the window. It then sends synthetic QKeyEvents straight to the field and reads `down`
 * flags from the CalcContainer singleton. Key presses and releases are paired by native scan code,
 * so a release whose text changed after Shift went up still finds the face key its press held.
 */
#include "app/key_routing.h"

#include "app/key_input_field.h"
#include "app/main_window.h"
#include "engine/calculator_state.h"
#include "engine/number_format.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using Sound = EngineServices::Sound;
using Played = RecordingServices::PlayedSound;

TEST(KeyRoutingLookup, ControlCharactersCountAsCarriageReturn) {
  // Codes 1–4, 7, 10–13 and 0 look up as 13, while 8, 9, 127 and letters look up as themselves, so
  // control characters without a key of their own act as Return.
  const std::pair<int, int> table[] = {{1, 13},  {3, 13},  {4, 13},  {7, 13},    {8, 8},   {9, 9},   {10, 13},
                                       {11, 13}, {12, 13}, {13, 13}, {127, 127}, {65, 65}, {97, 97}, {0, 13}};
  for (const auto& [typed, looked] : table)
    EXPECT_EQ(KeyRouting::LookupCode(typed), looked) << "code " << typed;
}

// Real key events on the main window's key field, with the engine's
// services recorded.
class TypedKeyTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    // Installed before Event_Open so that sounds and speech from opening and from every key event
    // land in `services`.
    Global_Methods::InstallServices(&services);
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    MainWindow& window = *MainWindow::getInstance();
    window.Event_Open();
    window.show();
    // Events go straight to this widget with sendEvent, so no window focus or activation is
    // needed.
    field = window.efKeyInput();
  }
  // The recorder goes with the fixture, before the reset after each test.
  void TearDown() override { Global_Methods::InstallServices(nullptr); }

  void send(QEvent::Type type, const QString& text, Qt::Key key) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &event);
  }
  // A key event as a keyboard delivers it, with the physical key's scan code.
  void sendPhysical(QEvent::Type type, const QString& text, Qt::Key key, quint32 scanCode) {
    // The two zeros are the native virtual key and native modifiers; only the scan code matters
    // for pairing a release with its press.
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, text);
    QCoreApplication::sendEvent(field, &event);
  }
  void press(const QString& text, Qt::Key key = Qt::Key_unknown) { send(QEvent::KeyPress, text, key); }
  void release(const QString& text, Qt::Key key = Qt::Key_unknown) { send(QEvent::KeyRelease, text, key); }
  // Reads the face key's own pressed state, not anything the field records.
  static bool held(int index) { return CalcContainer::getInstance()->Key(index)->down; }

  RecordingServices services;
  KeyInputField* field = nullptr;
};

TEST_F(TypedKeyTest, SpaceSpeaksXEvenWithSpeechOff) {
  // With speech switched off, Space still speaks X, which is Stk[1], formatted the way the display
  // formats it.
  Settings_Vars::bSpeak = false;
  Calculator::Stk[1] = 12.5;
  press(" ", Qt::Key_Space);
  EXPECT_EQ(services.spoken, std::vector<std::string>{Global_Methods::Display(12.5)});
  // The press itself makes no sound; the click comes only on release.
  EXPECT_TRUE(services.sounds.empty());
  release(" ", Qt::Key_Space);
  EXPECT_EQ(services.sounds, (std::vector<Played>{{Sound::ClickUp, 100}}));
  // A routed key leaves no text behind in the field.
  EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(TypedKeyTest, ACharacterWithoutAKeySoundsTheErrorOnBothWays) {
  // "Z" has no entry in the map, and "A" is sent to index 40, which is outside the face keys, so
  // neither character reaches a face key.
  Settings_Vars::keyEquiv[65] = 40; // outside the keys: no key either
  for (const QString text : {"Z", "A"}) {
    // Cleared for each character so that both expectations count only that character's sounds.
    services.sounds.clear();
    press(text);
    EXPECT_EQ(services.sounds, (std::vector<Played>{{Sound::Error, 50}})) << text.toStdString();
    release(text);
    // On release, the click comes first and the error sounds again after it.
    EXPECT_EQ(services.sounds, (std::vector<Played>{{Sound::Error, 50}, {Sound::ClickUp, 100}, {Sound::Error, 50}}));
  }
  // Neither character entered anything into the stack.
  EXPECT_EQ(Calculator::Stk[1], 0);
}

struct MappedCase {
  const char* name;
  QString text;
  Qt::Key key;
  int index;
};

class MappedKeyTest : public TypedKeyTest, public ::testing::WithParamInterface<MappedCase> {};

// The face key is held from the press to the release, and the release clicks first.
TEST_P(MappedKeyTest, PressesAndReleasesTheFaceKey) {
  const MappedCase& c = GetParam();
  press(c.text, c.key);
  EXPECT_TRUE(held(c.index));
  // Cleared after the press so that front() is the release's first sound.
  services.sounds.clear();
  release(c.text, c.key);
  EXPECT_FALSE(held(c.index));
  ASSERT_FALSE(services.sounds.empty());
  EXPECT_EQ(services.sounds.front(), (Played{Sound::ClickUp, 100}));
  EXPECT_TRUE(field->text().isEmpty());
}

// Control character 1 and line feed take the Return key at index 30, as LookupCode maps them to
// 13.
INSTANTIATE_TEST_SUITE_P(DefaultMap, MappedKeyTest,
                         ::testing::Values(MappedCase{"digit", "5", Qt::Key_5, 5},
                                           MappedCase{"letter", "n", Qt::Key_N, 11},
                                           MappedCase{"capital", "R", Qt::Key_R, 25},
                                           MappedCase{"tab", "\t", Qt::Key_Tab, 28},
                                           MappedCase{"backspace", "\b", Qt::Key_Backspace, 29},
                                           MappedCase{"return", "\r", Qt::Key_Return, 30},
                                           MappedCase{"control_a_as_return", QString(QChar(1)), Qt::Key_A, 30},
                                           MappedCase{"line_feed_as_return", "\n", Qt::Key_Enter, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShiftedCase {
  const char* name;
  QString pressed, released; // the text of the press, and of the release after Shift went up
  Qt::Key pressedKey, releasedKey;
  int index;
  // Gives gtest a readable parameter name instead of dumping the QString members.
  friend void PrintTo(const ShiftedCase& c, std::ostream* out) { *out << c.name; }
};

class ShiftReleasedFirstTest : public TypedKeyTest, public ::testing::WithParamInterface<ShiftedCase> {};

// Shift let go before the key itself: the release carries the unshifted
// character, and still releases the face key that the press held.
TEST_P(ShiftReleasedFirstTest, ReleasesTheKeyThePressHeld) {
  const ShiftedCase& c = GetParam();
  // The press and its release share one scan code, which is all that ties the shifted press to the
  // unshifted release.
  constexpr quint32 kScanCode = 21;
  sendPhysical(QEvent::KeyPress, c.pressed, c.pressedKey, kScanCode);
  ASSERT_TRUE(held(c.index));
  services.sounds.clear();
  sendPhysical(QEvent::KeyRelease, c.released, c.releasedKey, kScanCode);
  EXPECT_FALSE(held(c.index));
  ASSERT_FALSE(services.sounds.empty());
  EXPECT_EQ(services.sounds.front(), (Played{Sound::ClickUp, 100}));
  // No error sound means the release found a face key to let go of.
  for (const Played& sound : services.sounds)
    EXPECT_NE(sound.sound, Sound::Error);
}

// Each release text ("=", "8", "5", lowercase letters) differs from its press, so looking up the
// release's own character would not name the face key that was held.
INSTANTIATE_TEST_SUITE_P(DefaultMap, ShiftReleasedFirstTest,
                         ::testing::Values(ShiftedCase{"plus", "+", "=", Qt::Key_Plus, Qt::Key_Equal, 31},
                                           ShiftedCase{"times", "*", "8", Qt::Key_Asterisk, Qt::Key_8, 17},
                                           ShiftedCase{"percent", "%", "5", Qt::Key_Percent, Qt::Key_5, 22},
                                           ShiftedCase{"capital_r", "R", "r", Qt::Key_R, Qt::Key_R, 25},
                                           ShiftedCase{"capital_s", "S", "s", Qt::Key_S, Qt::Key_S, 26},
                                           ShiftedCase{"capital_d", "D", "d", Qt::Key_D, Qt::Key_D, 27}),
                         [](const auto& info) { return std::string(info.param.name); });

// 2 ENTER 3 + with the + typed Shift first: the sum shows at the release.
TEST_F(TypedKeyTest, TheSumShowsWhenPlusIsReleasedAfterShift) {
  for (const auto& [text, key] :
       {std::pair{QString("2"), Qt::Key_2}, {QString("\r"), Qt::Key_Return}, {QString("3"), Qt::Key_3}}) {
    // The digits and Return share scan code 10, but each press is released before the next press
    // is sent.
    sendPhysical(QEvent::KeyPress, text, key, 10);
    sendPhysical(QEvent::KeyRelease, text, key, 10);
  }
  sendPhysical(QEvent::KeyPress, "+", Qt::Key_Plus, 21);
  // Snapshot taken between the press and the release, so the comparison below shows the release
  // changed the display.
  const QImage beforeRelease = CalcContainer::getInstance()->dspPic().toImage();
  sendPhysical(QEvent::KeyRelease, "=", Qt::Key_Equal, 21);
  EXPECT_EQ(Calculator::Stk[1], 5);
  EXPECT_NE(CalcContainer::getInstance()->dspPic().toImage(), beforeRelease); // "3." gave way to the sum
}

// A release without a press seen here goes by its own character.
TEST_F(TypedKeyTest, AReleaseWithoutItsPressGoesByItsCharacter) {
  // Holds key 31 directly, so the field has no press on record for scan code 21, and the release
  // must fall back to its "+" text.
  CalcContainer::getInstance()->kbdDown(31);
  sendPhysical(QEvent::KeyRelease, "+", Qt::Key_Plus, 21);
  EXPECT_FALSE(held(31));
}

TEST_F(TypedKeyTest, KeysWithoutTextAreNoCalculatorKeys) {
  // Shift carries no text, so it is not routed at all: no key is held and no sound is played.
  press(QString(), Qt::Key_Shift);
  release(QString(), Qt::Key_Shift);
  EXPECT_TRUE(services.sounds.empty());
}

} // namespace
