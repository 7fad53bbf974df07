/*
 * Tests how an error stored by SetError is reported. ShowErrorMessage joins title and detail with
 * a newline in an error box, speaks the same text if speech is on and, if printing is on, prints
 * the title between asterisks. It then clears bError but keeps errTitle and errText. Further tests
 * check that a key press shows a pending error, and how PlaySound maps codes to sounds and
 * volumes.
 */
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

namespace {

using Sound = EngineServices::Sound;

class ErrorReport : public EngineTest {};

TEST_F(ErrorReport, ShowsPrintsAndSpeaksTheLastTexts) {
  Global_Variables::bPrint = true;
  Settings_Vars::bSpeak = true;
  Global_Methods::SetError("ERROR: '÷' operation", "first detail");
  Global_Methods::SetError("Division by 0.0"); // a later failing check overwrites the detail
  Global_Methods::ShowErrorMessage();

  const std::string message = "ERROR: '÷' operation\nDivision by 0.0";
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{message}));
  EXPECT_EQ(services.spoken, (std::vector<std::string>{message}));
  EXPECT_EQ(services.tape, (std::vector<RecordingServices::TapeLine>{{"*ERROR: '÷' operation*", ""}}));
  EXPECT_FALSE(Global_Variables::bError);
  EXPECT_EQ(Global_Variables::errTitle, "ERROR: '÷' operation");
  EXPECT_EQ(Global_Variables::errText, "Division by 0.0");
}

TEST_F(ErrorReport, QuietWithoutPrintingOrSpeech) {
  Global_Methods::SetError("ERROR: x", "y");
  Global_Methods::ShowErrorMessage();
  EXPECT_TRUE(services.tape.empty());
  EXPECT_TRUE(services.spoken.empty());
  EXPECT_EQ(services.errorBoxes.size(), 1u);
}

TEST_F(ErrorReport, PendingErrorIsShownOnKeyRelease) {
  Global_Methods::SetError("ERROR: t", "d");
  // The error set before the key press is shown when the key is released, and bError is cleared.
  press("34");
  EXPECT_EQ(services.errorBoxes, (std::vector<std::string>{"ERROR: t\nd"}));
  EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(ErrorReport, SoundsFollowTheirSwitchesAndVolumes) {
  struct Row {
    std::int64_t code;
    bool clicks, effects;
    std::vector<RecordingServices::PlayedSound> expected;
  };
  // Codes 0 and 1 are clicks, heard only with clicks on and played at the click volume. Codes 2,
  // 3, 4 and 6 are effects, heard only with effects on and played at the effect volume. Codes -1,
  // 7 and -100 play the error sound at the effect volume even with both switches off.
  const Row rows[] = {
      {0, true, true, {{Sound::Click, 30}}},
      {1, true, false, {{Sound::ClickUp, 30}}},
      {0, false, true, {}},
      {1, false, true, {}},
      {2, true, true, {{Sound::Glass, 70}}},
      {4, false, true, {{Sound::StaplerDown, 70}}},
      {6, true, true, {{Sound::TypeReturn, 70}}},
      {3, true, false, {}},
      {6, true, false, {}},
      {-1, false, false, {{Sound::Error, 70}}},
      {7, false, false, {{Sound::Error, 70}}},
      {-100, false, false, {{Sound::Error, 70}}},
  };
  for (const auto& row : rows) {
    // The recorded sounds are cleared so that each row sees only its own.
    services.sounds.clear();
    Settings_Vars::bClickSnd = row.clicks;
    Settings_Vars::bEffSnd = row.effects;
    Settings_Vars::iClickVol = 30;
    Settings_Vars::iEffVol = 70;
    Global_Methods::PlaySound(row.code);
    EXPECT_EQ(services.sounds, row.expected) << "code " << row.code;
  }
}

} // namespace
