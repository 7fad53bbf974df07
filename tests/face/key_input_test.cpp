/*
 * Presses the face's physical keys through kbdDown and kbdUp with FaceServices installed. It
 * checks the engine against key-code lines pressed directly, the pending-sequence label, displays
 * shown while a key is held, power-off behaviour, the help, settings and quit hooks, error boxes
 * and key help tags. The KeyInput fixture points the keyboard hooks at recorders that append to
 * calls. Teardown removes the hooks and the services, because both capture the fixture.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/program_entry.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/face_services.h"
#include "face/key_help.h"
#include "face/key_layout.h"
#include "face/modal_watch.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Finds the face index of a key code in the layout table.
int indexOf(std::int64_t code) {
  const auto it = std::find_if(FaceLayout::kKeys.begin(), FaceLayout::kKeys.end(),
                               [code](const FaceLayout::KeyInfo& key) { return key.code == code; });
  return it->index;
}

// The engine state a key sequence can change.
struct Snapshot {
  decltype(Calculator::Stk) stack;
  std::array<double, 20> registers;
  std::array<double, 5> financial;
  std::int64_t decimals, pointer;
  std::string display, fixMode, dateFormat;
  bool begin, odd;
  // The defaulted comparison covers every field, so one EXPECT_EQ checks the whole state.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshot() {
  using namespace Calculator;
  // Registers start empty here and are filled below from the first 20 storage registers.
  Snapshot s{Stk,
             {},
             {FinData->N, FinData->xI, FinData->PV, FinData->PMT, FinData->FV},
             Settings_Vars::nDecs,
             prgLine,
             dspLine,
             Settings_Vars::fixMode,
             Settings_Vars::fDate,
             FinData->Begin,
             FinData->Odd};
  std::copy_n(StoReg.begin(), 20, s.registers.begin());
  return s;
}

class KeyInput : public ::testing::Test {
protected:
  // The face member already exists here, and services was built holding it, so the engine's
  // display requests reach the face.
  void SetUp() override {
    Global_Methods::InstallServices(&services);
    auto& hooks = face.keyboardActions();
    hooks.openHelp = [this] { calls.push_back("help"); };
    hooks.showSettings = [this] { calls.push_back("settings"); };
    hooks.quit = [this] { calls.push_back("quit"); };
    hooks.setMenusVisible = [this](bool on) { calls.push_back(on ? "menus on" : "menus off"); };
  }
  void TearDown() override {
    auto& hooks = face.keyboardActions();
    // The hooks capture this; the face outlives the fixture, so they must not stay set.
    hooks.openHelp = hooks.showSettings = hooks.quit = nullptr;
    hooks.setMenusVisible = nullptr;
    Global_Methods::InstallServices(nullptr);
  }
  // Each code a physical key pressed and released.
  void keys(const std::vector<std::int64_t>& codes) {
    for (auto code : codes) {
      face.kbdDown(indexOf(code));
      face.kbdUp(indexOf(code));
      // RunToStop follows each key; the algebraic program test relies on keys({31}) having set
      // StoReg[3] by the time it returns.
      RunToStop();
    }
  }
  // Some numbers to work on: X 3, Y 2, R7 4, PV 100.
  static void loadNumbers() {
    // Stk[1] is X and Stk[2] is Y, as the comment above says.
    Calculator::Stk = {0, 3, 2, 0, 0};
    Calculator::StoReg[7] = 4;
    Calculator::FinData->PV = 100;
    Calculator::EndOfEditing();
  }

  // Declared before services so it is built first; services keeps a reference to it.
  CalcContainer& face = PrepareFace(0.5);
  FaceServices services{face};
  Strings calls;
};

// One sequence of physical keys: in program mode the lines it stores, in run
// mode the key-code lines whose procedures it must reach with their arguments.
struct Row {
  // Whether the keys are pressed in program mode.
  bool program;
  // The value of Settings_Vars::bDelDigit for the row.
  bool delDigit;
  std::vector<std::int64_t> codes;
  Strings lines;
  // The names the engine speaks, one for each physical key.
  Strings spoken;
};

TEST_F(KeyInput, EachPrefixStateReachesItsProcedureOrStoresItsLine) {
  // Some rows differ by mode or setting. {44, 48, 13} stores "44|48|13" in a program but reaches
  // "44|13" in run mode, and with bDelDigit set, {35} reaches "43|30" while {43, 30} reaches "35".
  const std::vector<Row> rows{
      {false, false, {42, 4}, {"42|4"}, {"F functions", "Set Fix format to 4 decimals"}},
      {true, false, {42, 4}, {"42|4"}, {"F functions", "Set Fix format to 4 decimals"}},
      {false, false, {43, 7}, {"43|7"}, {"G functions", "Set Begin mode"}},
      {true, false, {43, 7}, {"43|7"}, {"G functions", "Set Begin mode"}},
      {false, false, {44, 5}, {"44|5"}, {"Store", "5"}},
      {true, false, {44, 10, 7}, {"44|10|7"}, {"Store", "Divide", "7"}},
      {false, false, {44, 10, 7}, {"44|10|7"}, {"Store", "Divide", "7"}},
      {false, false, {44, 48, 3}, {"44|48|3"}, {"Store", "point", "3"}},
      {true, false, {44, 48, 13}, {"44|48|13"}, {"Store", "point", "Present Value"}},
      {false, false, {44, 48, 13}, {"44|13"}, {"Store", "point", "Present Value"}},
      {false, false, {44, 26}, {"44|26"}, {"Store", "Odd Periods toggle"}},
      {false, false, {45, 7}, {"45|7"}, {"Recall", "7"}},
      {false, false, {45, 20, 7}, {"45|20|7"}, {"Recall", "Times", "7"}},
      {true, false, {45, 43, 7}, {"45|43|7"}, {"Recall", "G functions", "7"}},
      {false, false, {45, 43, 7}, {"45|7"}, {"Recall", "G functions", "7"}},
      {false, false, {45, 43, 13}, {"45|43|13"}, {"Recall", "G functions", "Present Value"}},
      {false, false, {45, 49}, {"45|49"}, {"Recall", "Sum"}},
      {true, false, {45, 48, 49}, {"49"}, {"Recall", "point", "Sum"}},
      {true, false, {43, 33, 1, 2, 3}, {"43|33|123"}, {"G functions", "Go to", "1", "2", "3"}},
      {false, false, {43, 33, 0, 1, 2}, {"43|33|012"}, {"G functions", "Go to", "0", "1", "2"}},
      {true, false, {44, 31}, {"31"}, {"Store", "Program Stop"}},
      {true, false, {35}, {"35"}, {"Clear display"}},
      {true, true, {35}, {"35"}, {"Clear display"}},
      {false, false, {35}, {"35"}, {"Clear display"}},
      {false, true, {35}, {"43|30"}, {"Delete digit"}},
      {true, true, {43, 30}, {"35"}, {"G functions", "Clear Display"}},
      {false, true, {43, 30}, {"35"}, {"G functions", "Clear Display"}},
      {false, false, {43, 30}, {"43|30"}, {"G functions", "Delete last digit"}},
      {true, false, {42, 36, 1}, {"1"}, {"F functions", "PREFIX", "1"}},
      {true, false, {36}, {"36"}, {"Enter"}},
      {false, false, {42, 20}, {"20"}, {"F functions", "Times"}},
  };
  for (const auto& row : rows) {
    const std::string label =
        ::testing::PrintToString(row.codes) + (row.program ? " program" : " run") + (row.delDigit ? " bDelDigit" : "");
    // Both runs start from the same reset engine with the same numbers, so their snapshots can be
    // compared.
    auto prepare = [&] {
      ResetEngine();
      Settings_Vars::bDelDigit = row.delDigit;
      loadNumbers();
      Calculator::PrgLst[1] = "20";
      Calculator::bPrgMode = row.program;
    };
    Snapshot expected{};
    // In run mode, pressing the expected lines directly gives the reference state; in program mode
    // the stored lines are themselves the check.
    if (!row.program) {
      prepare();
      for (const auto& line : row.lines)
        ASSERT_TRUE(PressLine(line)) << label;
      expected = snapshot();
    }
    prepare();
    if (row.program)
      Calculator::prgLine = 0;
    // Speech is on so each key's spoken name is recorded.
    Settings_Vars::bSpeak = true;
    services.record = {};
    keys(row.codes);
    EXPECT_EQ(services.record.spoken, row.spoken) << label;
    EXPECT_EQ(face.lblSequence().text(), "") << label; // the sequence is over
    if (row.program) {
      for (std::size_t i = 0; i < row.lines.size(); ++i)
        EXPECT_EQ(Calculator::PrgLst[i + 1], row.lines[i]) << label;
    } else {
      EXPECT_EQ(snapshot(), expected) << label;
    }
  }
}

// ( 2 + 3 ) × ( 4 − 1 ) = STO 3 keyed into an algebraic program: g STO and
// g RCL are stored as the parentheses, so the run gives 15, as keyed.
TEST_F(KeyInput, ParenthesesKeyedIntoAnAlgebraicProgramAreStoredAndRun) {
  Settings_Vars::bALG = true;
  // The sequence is keyed and stored first; keys({31}) then runs it, and StoReg[3] must be (2 + 3)
  // × (4 − 1) = 15.
  keys({42, 31, 43, 44, 2, 40, 3, 43, 45, 20, 43, 44, 4, 30, 1, 43, 45, 36, 44, 3, 42, 31});
  EXPECT_EQ(Calculator::PrgLst[1], "43|44");
  EXPECT_EQ(Calculator::PrgLst[5], "43|45");
  keys({31});
  EXPECT_EQ(Calculator::StoReg[3], 15.0);
}

TEST_F(KeyInput, PendingStatesShowTheirSequenceText) {
  struct Pending {
    std::vector<std::int64_t> codes;
    const char* prefix;
    const char* sequence;
  };
  const std::vector<Pending> rows{
      {{42}, "42", "FIX _"},
      {{43}, "43", ""},
      {{44}, "44", "STO_"},
      {{45}, "45", "RCL_"},
      {{44, 21}, "44|21", "STO^_"},
      {{45, 30}, "45|30", "RCL-_"},
      {{44, 48}, "44|48", "STO 1_"},
      {{45, 48}, "45|48", "RCL 1_"},
      {{45, 43}, "45|43", "RCL G _"},
      {{43, 33}, "43|33", "GTO___"},
      {{43, 33, 4}, "43|33", "GTO 4__"},
      {{43, 33, 48, 0, 1}, "43|33|48", "GTO .01_"},
  };
  // Each pending state is checked in both run and program mode; PrgLst[1] stays empty because an
  // unfinished sequence stores nothing.
  for (const bool program : {false, true}) {
    for (const auto& row : rows) {
      ResetEngine();
      Calculator::bPrgMode = program;
      keys(row.codes);
      const std::string label = ::testing::PrintToString(row.codes) + (program ? " program" : " run");
      EXPECT_EQ(Calculator::keyPrefix, row.prefix) << label;
      EXPECT_EQ(face.lblSequence().text().toStdString(), row.sequence) << label;
      // Only the bare "42" prefix shows F; "42|..." or other prefixes leave it hidden.
      EXPECT_EQ(!face.lblF().isHidden(), std::string(row.prefix) == "42") << label;
      EXPECT_EQ(Calculator::PrgLst[1], "") << label;
    }
  }
}

// A held key shows a temporary display until release. For example, in run mode g and key 9 show "
// P-998 r-20" while held, and the release returns to " 3.00      " with X = 3 from loadNumbers.
TEST_F(KeyInput, HeldKeysShowTheirDisplayUntilReleased) {
  struct Held {
    bool program;
    std::vector<std::int64_t> prefix;
    std::int64_t code;
    const char* whileHeld;
    const char* afterwards;
  };
  Calculator::PrgLst[1] = "20";
  const std::vector<Held> rows{
      {false, {43}, 9, " P-998 r-20", " 3.00      "},   {true, {43}, 9, " P-998 r-20", "+000"},
      {false, {42}, 36, "3000000000", " 3.00      "},   {true, {}, 32, "+000", "+001,     20"},
      {true, {43}, 32, "+001,     20", "+001,     20"},
  };
  for (const auto& row : rows) {
    ResetEngine();
    Calculator::PrgLst[1] = "20";
    loadNumbers();
    Calculator::bPrgMode = row.program;
    if (row.program)
      Calculator::DisplayPrg();
    keys(row.prefix);
    services.record = {};
    face.kbdDown(indexOf(row.code));
    EXPECT_EQ(Calculator::dspLine, row.whileHeld) << row.code;
    // Exactly one display request is made during the press, and it carries the held text.
    EXPECT_EQ(services.record.drawn, Strings{row.whileHeld}) << row.code;
    face.kbdUp(indexOf(row.code));
    EXPECT_EQ(Calculator::dspLine, row.afterwards) << row.code;
    // The release clears buUpEvent.
    EXPECT_FALSE(Global_Variables::buUpEvent);
    ASSERT_FALSE(services.record.sounds.empty());
    EXPECT_EQ(services.record.sounds.back().sound, EngineServices::Sound::ClickUp);
    EXPECT_EQ(Calculator::PrgLst[2], "") << "held keys store nothing";
  }
}

// With line "7" at step 1, holding SST shows "+001,      7" without running it. The release
// executes it, so X becomes 7 and the pointer moves to 2.
TEST_F(KeyInput, SstInRunModeExecutesTheLineAtThePointerOnRelease) {
  Calculator::PrgLst[1] = "7";
  Calculator::prgLine = 1;
  const auto sst = indexOf(32);
  face.kbdDown(sst);
  EXPECT_EQ(Calculator::dspLine, "+001,      7");
  EXPECT_EQ(Calculator::Stk[1], 0.0) << "nothing runs while SST is held";
  face.kbdUp(sst);
  EXPECT_EQ(Calculator::Stk[1], 7.0);
  EXPECT_EQ(Calculator::prgLine, 2);
  EXPECT_EQ(Calculator::keyPrefix, "");
}

// After 41 switches off, keys 5, 42 and 44 are ignored: none is drawn down, spoken or entered, but
// each clicks, so three sounds are recorded. With bOnKeyQuit set, 41 quits even while off.
TEST_F(KeyInput, WhileOffOnlyOnWorks) {
  Settings_Vars::bSpeak = true;
  keys({41});
  ASSERT_TRUE(Global_Variables::bOFF);
  EXPECT_TRUE(face.Display().isHidden());
  services.record = {};
  const auto five = indexOf(5);
  face.kbdDown(five);
  EXPECT_FALSE(face.Key(five)->down) << "an ignored key is not drawn pressed";
  face.kbdUp(five);
  keys({42, 44});
  EXPECT_EQ(Calculator::Stk[1], 0.0);
  EXPECT_EQ(Calculator::keyPrefix, "");
  EXPECT_TRUE(services.record.spoken.empty());
  EXPECT_EQ(services.record.sounds.size(), 3u) << "each ignored key still clicks";
  keys({41});
  EXPECT_FALSE(Global_Variables::bOFF);
  EXPECT_FALSE(face.Display().isHidden());
  keys({41});
  Settings_Vars::bOnKeyQuit = true;
  keys({41}); // quits even while off
  EXPECT_TRUE(Global_Variables::bOFF);
  EXPECT_EQ(calls, (Strings{"menus off", "menus on", "menus off", "quit"}));
  EXPECT_EQ(services.record.spoken, (Strings{"ON", "OFF", "Exit"}));
}

// f ON opens help and g ON opens settings. The settings hook must see key 41 already released, and
// neither press switches the power off.
TEST_F(KeyInput, OnUnderFAndGOpensHelpAndSettingsWithTheKeyReleased) {
  face.keyboardActions().showSettings = [this] {
    calls.push_back(face.Key(indexOf(41))->down ? "settings, key held" : "settings, key up");
  };
  keys({42, 41, 43, 41});
  EXPECT_EQ(calls, (Strings{"help", "settings, key up"}));
  EXPECT_FALSE(Global_Variables::bOFF);
}

// The press only clears bPrgRun: the key is not drawn down, makes no sound and enters no digit.
TEST_F(KeyInput, AKeyPressedDuringARunOnlyStopsIt) {
  Calculator::bPrgRun = true;
  face.kbdDown(indexOf(5));
  EXPECT_FALSE(Calculator::bPrgRun);
  EXPECT_FALSE(face.Key(indexOf(5))->down);
  EXPECT_TRUE(services.record.sounds.empty());
  face.kbdUp(indexOf(5));
  EXPECT_EQ(Calculator::Stk[1], 0.0);
}

// The program's one box for what nothing handled, not a calculator error.
TEST_F(KeyInput, AFailureInsideAKeyEndsInOneMessageBoxAndTheCalculatorGoesOn) {
  // The thrown error ends in the program's generic box, not the engine's error box, and leaves
  // bError clear; the keys that follow still work, giving 12.
  face.keyboardActions().openHelp = [] { throw std::runtime_error("no browser"); };
  const auto box = SeenWhileOpen([this] { keys({42, 41}); });
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "Unexpected error\n\nno browser");
  EXPECT_TRUE(services.record.errorBoxes.empty());
  EXPECT_FALSE(Global_Variables::bError);
  keys({1, 2});
  EXPECT_EQ(Calculator::Stk[1], 12.0);
}

TEST_F(KeyInput, AnEngineErrorIsShownAfterTheRelease) {
  // The division by zero gives one engine error box, and bError is clear once the key is released.
  keys({1, 36, 0, 10}); // 1 ÷ 0
  EXPECT_EQ(services.record.errorBoxes.size(), 1u);
  EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(KeyInput, HelpTagsNameTheKeyboardCharacters) {
  face.UpdHelpTagKeyEq();
  const std::vector<std::pair<std::int64_t, const char*>> factory{{30, "⮐"}, {29, "←"}, {28, "Tab"}, {11, "n"},
                                                                  {0, "0"},    {9, "9"},  {37, "."},   {33, "f"}};
  for (const auto& [index, tag] : factory)
    EXPECT_EQ(face.Key(static_cast<int>(index))->toolTip().toStdString(), tag) << index;
  // Each pair maps a character code to a key index. 27, 32 and 127 get names, while 200 and 1 get
  // none, so keys 5 and 9 get empty tags.
  Settings_Vars::keyEquiv = {{200, 5}, {27, 6}, {32, 7}, {127, 8}, {1, 9}};
  for (int i = 0; i < FaceLayout::kKeyCount; ++i)
    face.Key(i)->setToolTip({});
  face.UpdHelpTagKeyEq();
  EXPECT_EQ(face.Key(5)->toolTip(), "");
  EXPECT_EQ(face.Key(6)->toolTip(), "ESC");
  EXPECT_EQ(face.Key(7)->toolTip(), "space");
  EXPECT_EQ(face.Key(8)->toolTip(), "DEL");
  EXPECT_EQ(face.Key(9)->toolTip(), "");
  EXPECT_EQ(KeyCharName(34), "\"");
  EXPECT_EQ(KeyCharName(126), "~");
  EXPECT_EQ(KeyCharName(128), std::nullopt);
}

} // namespace
