/*
 * Drives the key dispatcher with numeric key codes. Each test checks the resulting prefix marker,
 * the displayed sequence, the stored program lines, settings, spoken names and face callbacks.
 * Before each test the fixture installs a RecordingActions, so callbacks are logged in order, and
 * it removes it afterwards. keys() imitates one press and release per code and shows any error
 * that was raised. The table tests reset the engine for each row and call DispatchKey alone, so
 * they can inspect state between presses.
 */
#include "engine/error_report.h"
#include "engine/key_dispatch.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <vector>

namespace {

// Records each face callback as a short word, so tests can compare the exact order of calls.
class RecordingActions final : public Calculator::KeyboardActions {
public:
  std::vector<std::string> calls;
  void repaintDisplayFrame() override { calls.push_back("frame"); }
  void showKeyReleased() override { calls.push_back("released"); }
  void updateDisplay() override { calls.push_back("update"); }
  void openHelpPage() override { calls.push_back("help"); }
  void showSettingsWindow() override { calls.push_back("settings"); }
  void quitApplication() override { calls.push_back("quit"); }
  void setCalculatorMenusVisible(bool visible) override { calls.push_back(visible ? "menus on" : "menus off"); }
};

class KeyDispatch : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Installed after the base setup, so callbacks come here for the whole test.
    Calculator::InstallKeyboardActions(&actions);
  }
  void TearDown() override {
    // Uninstalled before the fixture and its actions member go away, so the engine keeps no
    // pointer to a destroyed object.
    Calculator::InstallKeyboardActions(nullptr);
    EngineTest::TearDown();
  }
  // Presses and releases keys by key code, as the face does.
  void keys(const std::vector<std::int64_t>& codes) {
    for (auto code : codes) {
      // Clearing first means keySequence holds only what this key produced.
      Calculator::keySequence.clear();
      Calculator::DispatchKey(code);
      // Ends the press as a key release would. The table tests below skip this call and read state
      // straight after DispatchKey.
      Calculator::FinishHeldKey();
      // An error raised by this key is shown before the next key is pressed.
      if (Global_Variables::bError)
        Global_Methods::ShowErrorMessage();
    }
  }
  RecordingActions actions;
};

TEST_F(KeyDispatch, PrefixStatesCombineAndReplace) {
  struct Row {
    std::vector<std::int64_t> codes;
    const char* prefix;
    const char* sequence;
  };
  // Each row gives the key codes, then the expected prefix marker and display sequence. For
  // example, 42 42 cancels the f and 42 43 lets g replace f. 45 43 combines RCL and g into
  // "45|43", and 44 10 20 swaps the STO operator, so the marker becomes "44|20".
  const std::vector<Row> rows{
      {{42, 42}, "", ""},
      {{42, 43}, "43", ""},
      {{43, 42}, "42", "FIX _"},
      {{45, 43}, "45|43", "RCL G _"},
      {{45, 43, 43}, "43", ""},
      {{44, 42}, "42", "FIX _"},
      {{44, 45}, "45", "RCL_"},
      {{44, 10, 20}, "44|20", "STOx_"},
      {{44, 48, 10}, "44|10", "STO÷_"},
      {{45, 48}, "45|48", "RCL 1_"},
      {{43, 33}, "43|33", "GTO___"},
      {{43, 33, 1}, "43|33", "GTO 1__"},
      {{43, 33, 1, 2}, "43|33", "GTO 12_"},
      {{43, 33, 48, 0}, "43|33|48", "GTO .0__"},
  };
  for (const auto& row : rows) {
    ResetEngine();
    for (auto code : row.codes) {
      Calculator::keySequence.clear();
      Calculator::DispatchKey(code);
    }
    EXPECT_EQ(Calculator::keyPrefix, row.prefix) << ::testing::PrintToString(row.codes);
    EXPECT_EQ(Calculator::keySequence, row.sequence) << ::testing::PrintToString(row.codes);
  }
}

TEST_F(KeyDispatch, SequencesRunTheirProcedures) {
  // Keys 1, 2, point and 5 enter 12.5, then f 4 sets four decimals, so the display pads to
  // 12.5000.
  keys({1, 2, 48, 5, 42, 4});
  EXPECT_EQ(Settings_Vars::nDecs, 4);
  EXPECT_EQ(display(), " 12.5000   ");
  keys({44, 48, 48}); // the second point acts as no prefix and starts a number
  EXPECT_TRUE(Calculator::bEdit);
  // Number entry keeps an explicit sign, so a fresh point shows as +0.
  EXPECT_EQ(Calculator::editLine, "+0.");
}

TEST_F(KeyDispatch, ProgramModeStoresTheLinesOfTheTables) {
  keys({42, 31});
  ASSERT_TRUE(Calculator::bPrgMode);
  keys({43, 33, 1, 2, 3, // GTO 123
        45, 43, 5,       // RCL g 5
        44, 48, 11,      // STO . n
        44, 10, 7,       // STO ÷ 7
        35,              // CLx
        42, 36,          // f ENTER only cancels the f
        42, 2});         // FIX 2
  // Stored lines start at index 1, and each one is the codes of one complete key sequence joined
  // by |. The f ENTER pair stores nothing, so only six lines result.
  const std::vector<std::string> expected{"43|33|123", "45|43|5", "44|48|11", "44|10|7", "35", "42|2"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Calculator::PrgLst[i + 1], expected[i]) << "line " << i + 1;
  EXPECT_EQ(Calculator::PrgLst[expected.size() + 1], "");
}

TEST_F(KeyDispatch, GtoPointMovesThePointerInBothModes) {
  Calculator::PrgLst[1] = "1";
  keys({43, 33, 48, 0, 0, 5});
  EXPECT_EQ(Calculator::prgLine, 5);
  keys({42, 31, 43, 33, 48, 0, 0, 1});
  EXPECT_EQ(Calculator::prgLine, 1);
  EXPECT_EQ(Calculator::PrgLst[2], "");
}

TEST_F(KeyDispatch, BrightnessKeysStepWithinRangeAndUseUpTheF) {
  // f 40 raises the brightness to 9 and uses up the f. Twelve f 30 presses then step it down and
  // stop at 0. There is one recorded call for each of the 13 brightness presses.
  keys({42, 40});
  EXPECT_EQ(Settings_Vars::iDspBrth, 9);
  EXPECT_EQ(Calculator::keyPrefix, "");
  for (int i = 0; i < 12; ++i)
    keys({42, 30});
  EXPECT_EQ(Settings_Vars::iDspBrth, 0);
  EXPECT_EQ(Global_Variables::dspColor, (Global_Variables::Rgb{105, 115, 90}));
  EXPECT_EQ(actions.calls.size(), 13u);
}

TEST_F(KeyDispatch, SpeaksBeforeActing) {
  // Key 8 is pressed before speech is turned on, so it is not spoken. Each later key is named as
  // it comes: ENTER becomes Equal once algebraic mode is on, and f 2 is named as the whole FIX
  // action.
  keys({8});
  Settings_Vars::bSpeak = true;
  keys({44, 10, 5, 36});
  Settings_Vars::bALG = true;
  keys({36, 42, 2});
  EXPECT_EQ(services.spoken, (std::vector<std::string>{"Store", "Divide", "5", "Enter", "Equal", "F functions",
                                                       "Set Fix format to 2 decimals"}));
}

TEST_F(KeyDispatch, OnKeySwitchesOffAndOnOrQuits) {
  Settings_Vars::bSpeak = true;
  // With speech on, ON toggles bOFF and hides, then shows, the menus. Once bOnKeyQuit is set, ON
  // quits, f ON opens help and g ON opens settings, and each of the last two comes after a release
  // and an update.
  keys({41});
  EXPECT_TRUE(Global_Variables::bOFF);
  keys({41});
  EXPECT_FALSE(Global_Variables::bOFF);
  Settings_Vars::bOnKeyQuit = true;
  keys({41, 42, 41, 43, 41});
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"menus off", "menus on", "quit", "released", "update", "help",
                                                     "released", "update", "settings"}));
  EXPECT_EQ(services.spoken, (std::vector<std::string>{"OFF", "ON", "Exit", "F functions", "Show Help view",
                                                       "G functions", "Show The Calculator's settings"}));
}

TEST_F(KeyDispatch, SpokenNamesFollowModeAndSettings) {
  struct Row {
    bool program, alg, delDigit;
    std::vector<std::int64_t> codes;
    std::vector<std::string> spoken;
  };
  // Each row gives program mode, algebraic mode and digit deletion, then the keys and the words
  // spoken. R/S speaks Run or Stop depending on the mode, and CLx speaks according to bDelDigit
  // and program mode. g 44 is a parenthesis only in algebraic mode, and g 9 speaks the free memory
  // of a reset engine.
  const std::vector<Row> rows{
      {false, false, false, {31}, {"Program Run"}},
      {true, false, false, {31}, {"Program Stop"}},
      {true, true, false, {36}, {"Equal"}},
      {false, false, true, {35}, {"Delete digit"}},
      {true, false, true, {35}, {"Clear display"}},
      {false, false, false, {43, 30}, {"G functions", "Delete last digit"}},
      {false, false, true, {43, 30}, {"G functions", "Clear Display"}},
      {false, false, false, {42, 31}, {"F functions", "Program mode", "ON"}},
      {true, false, false, {42, 31}, {"F functions", "Program mode", "OFF"}},
      {false, true, false, {43, 44}, {"G functions", "Open parenthesis"}},
      {false, false, false, {43, 44}, {"G functions", "Store"}},
      {true, false, false, {45, 43, 31}, {"Recall", "G functions", "Internal rate of return seed"}},
      {false, false, false, {43, 33, 48, 1}, {"G functions", "Go to", "point", "1"}},
      {false, false, false, {43, 9}, {"G functions", "Memory.", "999 Free program lines, 20 storage registers"}},
      {false, false, false, {42, 49, 49}, {"F functions", "Sum", "Sum"}},
  };
  for (const auto& row : rows) {
    ResetEngine();
    Settings_Vars::bALG = row.alg;
    Settings_Vars::bDelDigit = row.delDigit;
    Settings_Vars::bSpeak = true;
    Calculator::bPrgMode = row.program;
    services.spoken.clear();
    keys(row.codes);
    EXPECT_EQ(services.spoken, row.spoken) << ::testing::PrintToString(row.codes) << (row.program ? " program" : "");
  }
}

TEST_F(KeyDispatch, ProgramModeKeysThatActAtOnceOrStoreTheirOwnLine) {
  Settings_Vars::bDelDigit = true;
  Calculator::bPrgMode = true;
  keys({43, 30,       // g − stores "35" while CLx deletes digits
        44, 31,       // STO R/S: a plain R/S line
        45, 48, 49}); // RCL . Σ+: a plain Σ+ line
  // With digit deletion on, g − is stored as a plain CLx line, and STO R/S and RCL . Σ+ store only
  // their last key.
  EXPECT_EQ(Calculator::PrgLst[1], "35");
  EXPECT_EQ(Calculator::PrgLst[2], "31");
  EXPECT_EQ(Calculator::PrgLst[3], "49");
  Settings_Vars::bALG = true;
  keys({43, 44, 43, 45}); // the parentheses of algebraic mode are lines like every other key
  EXPECT_EQ(Calculator::PrgLst[4], "43|44");
  EXPECT_EQ(Calculator::PrgLst[5], "43|45");
  Settings_Vars::bDelDigit = false;
  keys({43, 30}); // g − deletes the line at the pointer at once
  EXPECT_EQ(Calculator::PrgLst[5], "");
  EXPECT_EQ(Calculator::PrgLst[4], "43|44");
  EXPECT_EQ(Calculator::keyPrefix, "");
}

// While CLx deletes digits, the CLx key is backspace alone: it leaves the
// prefix marker as backspace left it. Only g − drops the g afterwards.
TEST_F(KeyDispatch, ClxKeyDeletingDigitsKeepsTheMarkBackspaceLeaves) {
  Settings_Vars::bDelDigit = true;
  Settings_Vars::bALG = true;
  keys({5, 40, 3, 36, 35}); // = then CLx on a finished X clears it
  EXPECT_EQ(Calculator::keyPrefix, "35");
  keys({2, 40, 35, 35}); // the second CLx in a row is a repeat: it drops the pending +
  EXPECT_TRUE(Calculator::UndoStack.empty());
  EXPECT_TRUE(Calculator::OpStack.empty());
  EXPECT_FALSE(Calculator::bUndo);

  ResetEngine();
  Settings_Vars::bDelDigit = true;
  keys({1, 36, 2, 49, 3, 4, 35}); // Σ+, then 34 keyed and one digit deleted
  EXPECT_EQ(Calculator::keyPrefix, "49") << "the statistics mark survives the deleted digit";
  keys({49});
  EXPECT_EQ(Calculator::StoReg[1], 2);
  EXPECT_EQ(Calculator::StoReg[4], 1) << "the second point adds no new y";

  ResetEngine();
  Settings_Vars::bDelDigit = false;
  keys({5, 36, 43, 30}); // g − on a finished X clears it, then the g is dropped
  EXPECT_EQ(Calculator::keyPrefix, "");
}

TEST_F(KeyDispatch, GtoDigitsLeftPendingCountAsCollected) {
  Calculator::PrgLst[1] = "1";
  keys({43, 33, 1, 43, 33, 2});
  EXPECT_EQ(Calculator::keySequence, "GTO 12_");
  EXPECT_EQ(Calculator::pendArg, "12");
  keys({3});
  EXPECT_EQ(Calculator::prgLine, 123);
}

} // namespace
