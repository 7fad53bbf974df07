/*
 * Exercises the menu actions of MenuCommands against a fake window and recording services, with
 * every hook the commands take wired into the fixture. Size and step commands are checked through
 * the scale they leave in Global_Variables and through the layouts and centrings they ask for;
 * panel toggles are checked through the window size the fake layout computes. Copy and Paste go
 * through the system clipboard, under a German locale where it matters, and are checked against X,
 * stack lift, entry state, tape and error sounds. Reset, Undo and the file commands are checked
 * for what they clear, keep and redraw.
 */
#include "app/menu_commands.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "face/x_clipboard.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Sound = EngineServices::Sound;
using TapeLine = RecordingServices::TapeLine;

namespace {

// A main window as the layout sizes it: the face at the scale, the tape
// column and the memory strip beside it while they are shown. Fitting the
// scale to the screen and centring are the window's own.
struct FakeWindow {
  // Set only by layout(), so it shows the panels as they stood at the last layout.
  QSize size;
  // Counts every layout, whether asked for through updateLayout or through a scale choice.
  int layouts = 0;
  std::vector<double> centredAt; // the scale at each centring
  // Counts scale choices, centred or not.
  int scalesChosen = 0;
  // Counts redraw requests; tests use it to tell whether a command touched the display.
  int displayUpdates = 0;

  void layout() {
    ++layouts;
    // At the fixture's scale of 0.3 the face is 720 by 420: 2400 × 0.3 and 1400 × 0.3 both clear
    // the minimums of 600 and 340.
    const int w = static_cast<int>(std::max(600.0, 2400 * Global_Variables::scrScale));
    const int h = static_cast<int>(std::max(340.0, 1400 * Global_Variables::scrScale));
    // The tape column adds width and the memory strip adds height, so at 0.3 with both shown the
    // window is 970 by 720.
    size = QSize(w + (Global_Variables::bWinTape ? 250 : 0), h + (Global_Variables::bWinMem ? 300 : 0));
  }
};

class MenuCommandsTest : public ::testing::Test {
protected:
  // Each test starts from a reset engine at scale 0.3, with the recording services installed and
  // an empty clipboard, so no sound, tape line or clipboard text carries over from another test.
  void SetUp() override {
    ResetEngine();
    Global_Variables::scrScale = 0.3;
    Global_Methods::InstallServices(&services);
    QGuiApplication::clipboard()->clear();
  }
  // The panel flags and the scale are globals the commands change, so they go back to their
  // starting values for the next test.
  void TearDown() override {
    Global_Methods::InstallServices(nullptr);
    Global_Variables::bWinTape = Global_Variables::bWinMem = false;
    Global_Variables::scrScale = 0.3;
  }

  // Builds fresh commands on each call; every hook captures this fixture, so the commands must not
  // outlive it. Choosing a scale lays the window out before counting, which is why layouts also
  // counts scale steps.
  MenuCommands commands() {
    MenuHooks hooks;
    hooks.updateLayout = [this] { window.layout(); };
    hooks.chooseScale = [this](double scale, bool centre) {
      window.layout();
      ++window.scalesChosen;
      if (centre)
        window.centredAt.push_back(scale);
    };
    hooks.updateDisplay = [this] { ++window.displayUpdates; };
    hooks.loadMemoryFile = [this] { calls.push_back("load"); };
    hooks.saveMemoryFile = [this] { calls.push_back("save"); };
    hooks.showSettings = [this] { calls.push_back("settings"); };
    hooks.quit = [this] { calls.push_back("quit"); };
    return MenuCommands(std::move(hooks));
  }

  // Each line is one key as PressLine reads it; a key it refuses fails the test, and the refused
  // line is shown.
  static void press(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
      ASSERT_TRUE(PressLine(line)) << line;
  }
  static QString clipboard() { return QGuiApplication::clipboard()->text(); }
  static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

  RecordingServices services;
  FakeWindow window;
  std::vector<std::string> calls;
};

// Maximum Size asks for the full size, which the window's layout brings
// down to what fits the screen.
TEST_F(MenuCommandsTest, SizesSetTheScaleLayOutAndCentreTheWindow) {
  // Each size command is paired with the scale it must leave behind, compared exactly.
  const struct {
    void (MenuCommands::*command)();
    double scale;
  } rows[] = {
      {&MenuCommands::_mViewSmall_Action, 0.25},
      {&MenuCommands::_mViewMedium_Action, 0.4},
      {&MenuCommands::_mViewLarge_Action, 0.5},
      {&MenuCommands::_mViewFull_Action, 1.0},
  };
  MenuCommands menu = commands();
  std::vector<double> scales;
  for (const auto& row : rows) {
    (menu.*row.command)();
    EXPECT_EQ(Global_Variables::scrScale, row.scale);
    scales.push_back(row.scale);
  }
  // One layout per command: a size command lays the window out only through chooseScale, not also
  // through updateLayout.
  EXPECT_EQ(window.layouts, 4);
  // Every size command centres the window, at the scale it has just set.
  EXPECT_EQ(window.centredAt, scales);
}

TEST_F(MenuCommandsTest, StepsKeepThePlaceAndTheLimits) {
  MenuCommands menu = commands();
  Global_Variables::scrScale = 0.4;
  // Steps of 0.05 are added or subtracted, not rounded to a grid: 0.4 less three steps leaves
  // 0.25000000000000006.
  for (int i = 0; i < 3; ++i)
    menu._mViewMinus5_Action();
  EXPECT_EQ(Global_Variables::scrScale, 0.25000000000000006);
  // A fourth step would give about 0.2, below the floor, so the scale stops at 0.25, and a further
  // step leaves it there.
  menu._mViewMinus5_Action();
  EXPECT_EQ(Global_Variables::scrScale, 0.25);
  menu._mViewMinus5_Action();
  EXPECT_EQ(Global_Variables::scrScale, 0.25);
  for (int i = 0; i < 3; ++i)
    menu._mViewPlus5_Action();
  EXPECT_EQ(Global_Variables::scrScale, 0.39999999999999997);
  // 0.98 plus a step is 1.03, above the ceiling, so the scale is held at 1.0.
  Global_Variables::scrScale = 0.98;
  menu._mViewPlus5_Action();
  EXPECT_EQ(Global_Variables::scrScale, 1.0);
  // Nine steps, each a scale choice and so a layout, even the ones held at a limit; none centres,
  // so the window keeps its place.
  EXPECT_EQ(window.layouts, 9);
  EXPECT_EQ(window.scalesChosen, 9);
  EXPECT_TRUE(window.centredAt.empty());
}

TEST_F(MenuCommandsTest, PanelTogglesRelayAndLeavePrintingAlone) {
  Global_Variables::bPrint = true;
  MenuCommands menu = commands();
  // Each toggle flips its flag and asks once for a layout; at 0.3 the tape adds 250 to the 720
  // width.
  menu._mViewTape_Action();
  EXPECT_TRUE(Global_Variables::bWinTape);
  EXPECT_EQ(window.size, QSize(970, 420));
  // The memory strip adds 300 to the 420 height.
  menu._mViewMem_Action();
  EXPECT_EQ(window.size, QSize(970, 720));
  menu._mViewTape_Action();
  menu._mViewMem_Action();
  EXPECT_EQ(window.size, QSize(720, 420));
  EXPECT_FALSE(Global_Variables::bWinTape || Global_Variables::bWinMem);
  // Showing or hiding the tape leaves the printing flag as it was.
  EXPECT_TRUE(Global_Variables::bPrint);
  EXPECT_EQ(window.layouts, 4);
}

TEST_F(MenuCommandsTest, CopiedTextIsPlainAndPastesBackExactly) {
  const struct {
    double x;
    const char* text;
  } rows[] = {{1234.5, "1234.5"},
              {-0.001, "-0.001"},
              {0, "0"},
              {1e21, "1e+21"},
              {1.0 / 3, "0.3333333333333333"},
              {-9.999999999e99, "-9.999999999e+99"},
              {2.2250738585072014e-308, "2.2250738585072014e-308"}};
  // The same on a machine that writes a decimal comma.
  const QLocale before;
  // German writes a decimal comma, so a Copy that followed the locale could not produce these
  // texts.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  MenuCommands menu = commands();
  for (const auto& row : rows) {
    Calculator::Stk[1] = row.x;
    menu._mEditCopy_Action();
    EXPECT_EQ(clipboard(), row.text);
    // X is overwritten and lift is off, so a paste that read nothing would leave 7 rather than the
    // copied value.
    Calculator::Stk[1] = 7;
    Calculator::bLift = false;
    menu._mEditPaste_Action();
    EXPECT_EQ(Calculator::Stk[1], row.x) << row.text;
  }
  // Puts back the locale captured at the start.
  QLocale::setDefault(before);
}

// Under a locale that writes a decimal comma and groups with a point, the
// program's own copies paste back exactly and texts from elsewhere read the
// locale's way.
TEST_F(MenuCommandsTest, UnderAGermanLocaleCopiesPasteBackExactlyAndOtherTextsReadTheGermanWay) {
  const struct {
    const char* foreign; // a text from another program; none: Copy of the value
    double value;
  } rows[] = {
      {nullptr, 1.234}, {nullptr, -123.456}, {nullptr, 0.1 + 0.2},      {nullptr, 1234.5},
      {"1.234", 1234},  {"1,234", 1.234},    {"-123.456,5", -123456.5},
  };
  // Under this locale "1.234" from another program means 1234, while a Copy of 1.234 must paste
  // back as 1.234, so Paste has to tell the program's own copies apart from other text.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  MenuCommands menu = commands();
  for (const auto& row : rows) {
    Calculator::Stk[1] = row.value;
    if (row.foreign)
      setClipboard(QString::fromUtf8(row.foreign));
    else
      menu._mEditCopy_Action();
    Calculator::Stk[1] = 7;
    Calculator::bLift = false;
    menu._mEditPaste_Action();
    EXPECT_EQ(Calculator::Stk[1], row.value) << (row.foreign ? row.foreign : "a copy");
  }
}

// Another program may put anything under the program's own format: what is
// not a plain number there leaves the text to be read.
TEST_F(MenuCommandsTest, PasteTakesTheExactFormatFirstAndTheTextWhenItIsMalformed) {
  const struct {
    const char* exact;
    const char* text;
    std::optional<double> value; // none: refused, X stays
  } rows[] = {
      {"1.234", "9", 1.234}, {"1,5", "2.5", 2.5}, {"inf", "2.5", 2.5},   {"", "2.5", 2.5},
      {" 3", "2.5", 2.5},    {"1e", "2.5", 2.5},  {"3\xff", "2.5", 2.5}, {"nan", "hello", {}},
  };
  MenuCommands menu = commands();
  for (const auto& row : rows) {
    // setMimeData takes ownership, hence the release; the text and the exact format disagree on
    // purpose, so the result shows which one was read.
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromUtf8(row.text));
    data->setData(XClipboard::kExactFormat, row.exact);
    QGuiApplication::clipboard()->setMimeData(data.release());
    Calculator::Stk[1] = -7;
    Calculator::bLift = false;
    menu._mEditPaste_Action();
    // "1.234" wins over the text "9"; each malformed exact entry falls back to the text "2.5";
    // with "nan" and "hello" neither part reads, and X keeps -7.
    EXPECT_EQ(Calculator::Stk[1], row.value.value_or(-7)) << row.exact;
  }
}

// The locale's form, the plain form and the display's form; nothing else.
TEST_F(MenuCommandsTest, PastedTextsAreReadInThreeFormsOnly) {
  const struct {
    const char* text;
    std::optional<double> value; // none: refused, X stays
  } rows[] = {
      {"1.5", 1.5},
      {"  -2.25E3\n", -2250},
      {"+0.001", 0.001},
      {"7", 7},
      {".5", 0.5},
      {"1,234.5", 1234.5},
      {" -100,000.00", -1e5},
      {"1.234,5", 1234.5},
      {"1e999", 9.999999999e99},
      {"1,5", 1.5},
      {"1.2,3.4", {}},
      {"1 234", {}},
      {"", {}},
      {"hello", {}},
      {"12abc", {}},
      {"inf", {}},
      {"nan", {}},
      {"--1", {}},
      {"0x10", {}},
      {"+-1", {}},
  };
  const QLocale before;
  // Here "1.234,5" and "1,5" read the locale's way, "1,234.5" and " -100,000.00" read with comma
  // grouping and a decimal point, and "1.2,3.4" fits no form.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  MenuCommands menu = commands();
  for (const auto& row : rows) {
    Calculator::Stk[1] = -7;
    Calculator::bLift = false;
    setClipboard(QString::fromUtf8(row.text));
    menu._mEditPaste_Action();
    // Rows without a value are refused and leave X at -7; "1e999" is not refused but held at
    // 9.999999999e99.
    EXPECT_EQ(Calculator::Stk[1], row.value.value_or(-7)) << row.text;
  }
  QLocale::setDefault(before);
}

TEST_F(MenuCommandsTest, CopyTakesXAsStoredAndLeavesEntryRunning) {
  // Decimal comma and point grouping in the settings do not change the copied text, which keeps
  // the point.
  Settings_Vars::decSep = ",";
  Settings_Vars::thSep = ".";
  press({"1", "2", "3", "4", "48", "5", "6", "7"});
  // Copy leaves entry open, so the next digit extends the keyed number: 1234.567 followed by 8
  // gives 1234.5678.
  commands()._mEditCopy_Action();
  EXPECT_EQ(clipboard(), "1234.567");
  EXPECT_TRUE(Calculator::bEdit);
  press({"8"});
  EXPECT_EQ(Calculator::Stk[1], 1234.5678);
}

TEST_F(MenuCommandsTest, PasteLiftsAsANewNumberWould) {
  const struct {
    const char* name;
    std::vector<std::string> keys;
    std::array<double, 4> stack; // X, Y, Z, T after pasting 9
  } rows[] = {
      {"after an operation", {"1", "36", "2", "36", "3", "40"}, {9, 5, 1, 0}},
      {"while keying", {"1", "36", "2"}, {9, 2, 1, 0}},
      {"after ENTER", {"1", "36", "2", "36"}, {9, 2, 1, 0}},
      {"after CLx", {"1", "36", "2", "35"}, {9, 1, 0, 0}},
  };
  // Each row starts from a reset engine. Paste lifts as a new number would: after an operation the
  // result 5 moves up, while keying the keyed 2 moves up, after ENTER the copy in X is
  // overwritten, and after CLx the cleared X is replaced.
  for (const auto& row : rows) {
    ResetEngine();
    press(row.keys);
    setClipboard("9");
    commands()._mEditPaste_Action();
    EXPECT_EQ((std::array<double, 4>{Calculator::Stk[1], Calculator::Stk[2], Calculator::Stk[3], Calculator::Stk[4]}),
              row.stack)
        << row.name;
    EXPECT_FALSE(Calculator::bEdit) << row.name;
  }
  // The last row ends with entry closed and lift on, so the digit lifts the pasted 9 into Y.
  press({"4"}); // the next digit starts a new number and lifts
  EXPECT_EQ(Calculator::Stk[1], 4);
  EXPECT_EQ(Calculator::Stk[2], 9);
}

TEST_F(MenuCommandsTest, PasteKeepsAPendingAlgebraicOperationAndPrintsItsLine) {
  // A pending operation is keyed on 2. The paste prints one tape line with the value at two
  // decimals and redraws once.
  press({"42|26", "2", "40"});
  Global_Variables::bPrint = true;
  services.tape.clear();
  setClipboard("3.5");
  commands()._mEditPaste_Action();
  EXPECT_EQ(services.tape, (std::vector<TapeLine>{{"Paste", " 3.50"}}));
  EXPECT_EQ(window.displayUpdates, 1);
  // The pending operation survives the paste, so the next key completes it: 2 + 3.5 = 5.5.
  press({"36"});
  EXPECT_EQ(Calculator::Stk[1], 5.5);
}

TEST_F(MenuCommandsTest, PasteOfANonNumberChangesNothing) {
  press({"1", "36", "2"});
  Global_Variables::bPrint = true;
  services.tape.clear();
  // A copy of the whole stack array, compared after each refused paste.
  const auto stack = Calculator::Stk;
  for (const char* text : {"hello", "1,5", "1,23", ""}) {
    setClipboard(QString::fromUtf8(text));
    commands()._mEditPaste_Action();
    EXPECT_EQ(Calculator::Stk, stack) << text;
    EXPECT_TRUE(Calculator::bEdit) << text;
  }
  EXPECT_TRUE(services.tape.empty());
  EXPECT_EQ(window.displayUpdates, 0);
  // Each of the four refused texts sounds one error, and none prints or redraws.
  EXPECT_EQ(std::count_if(services.sounds.begin(), services.sounds.end(),
                          [](const auto& s) { return s.sound == Sound::Error; }),
            4);
}

TEST_F(MenuCommandsTest, ResetClearsTheMemoryButNotTheSettingsOrTheWindow) {
  Settings_Vars::bALG = true;
  Global_Variables::bWinTape = true;
  Global_Variables::scrScale = 0.5;
  Calculator::StoReg[5] = 7;
  press({"3", "36", "4"});
  commands()._mEditReset_Action();
  // Reset zeroes the stack and the registers while the program list's first line still reads
  // "42|26". It redraws once and never lays out.
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){}));
  EXPECT_EQ(Calculator::StoReg[5], 0);
  EXPECT_EQ(Calculator::PrgLst[0], "42|26");
  EXPECT_FALSE(Calculator::bEdit);
  EXPECT_TRUE(Settings_Vars::bALG && Global_Variables::bWinTape);
  EXPECT_EQ(Global_Variables::scrScale, 0.5);
  EXPECT_EQ(window.displayUpdates, 1);
  EXPECT_EQ(window.layouts, 0);
}

TEST_F(MenuCommandsTest, UndoReplaysWhatTheUndoKeyWould) {
  MenuCommands menu = commands();
  // With nothing to undo, the command does not even redraw.
  menu._mEditUndo_Action(); // nothing to undo: nothing happens
  EXPECT_EQ(window.displayUpdates, 0);
  press({"5", "35"});
  ASSERT_TRUE(Calculator::bUndo);
  // Undo brings back the 5 that CLx cleared, clears the undo flag and redraws once.
  menu._mEditUndo_Action();
  EXPECT_EQ(Calculator::Stk[1], 5);
  EXPECT_FALSE(Calculator::bUndo);
  EXPECT_EQ(window.displayUpdates, 1);
}

TEST_F(MenuCommandsTest, FileCommandsEndEntryWhereTheyShould) {
  MenuCommands menu = commands();
  press({"1", "2"});
  // Save runs its hook without ending entry.
  menu._mFileSave_Action();
  EXPECT_TRUE(Calculator::bEdit); // saving takes the keyed number as it stands
  menu._mFileSettings_Action();
  EXPECT_FALSE(Calculator::bEdit);
  press({"3"});
  menu._mFileLoad_Action(); // a cancelled load still ends entry and redraws
  EXPECT_FALSE(Calculator::bEdit);
  menu._mFileQuit_Action();
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "settings", "load", "quit"}));
  // The four commands cause two redraws, one of them from the load.
  EXPECT_EQ(window.displayUpdates, 2);

  // Commands built with empty hooks; the calls below must return without calling any hook.
  MenuCommands bare{MenuHooks{}};
  bare._mFileLoad_Action();
  bare._mFileSettings_Action();
  bare._mFileSave_Action(); // no hooks: nothing, and nothing breaks
}

} // namespace
