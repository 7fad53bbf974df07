/*
 * Checks that UpdateDisplay makes the face follow the engine's globals: which annunciator labels
 * are visible, the text of the mode, begin, date and sequence labels, the LCD colour set by
 * brightness, and what happens while switched off or while a program runs. Each test sets engine
 * globals directly, calls UpdateDisplay or DspNumber, then reads widget visibility, label text,
 * the display pixmap's cacheKey or pixels of the rendered face. The fixture's face comes from
 * PrepareFace, which resets the engine first. Teardown clears bWinMem and the memoryPanelRefresh
 * hook, because the hook captures a test's local counter.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

class DisplayRefresh : public ::testing::Test {
protected:
  // The face member is prepared before SetUp runs. Clearing bWinMem here means the memory panel
  // hook is only called in tests that turn it on.
  void SetUp() override { Global_Variables::bWinMem = false; }
  void TearDown() override {
    Global_Variables::bWinMem = false;
    // The hook captures a counter by reference, so it must not survive into a later test's
    // UpdateDisplay.
    face.memoryPanelRefresh = nullptr;
  }

  // The controls that come and go with the engine state, by the name the table uses.
  std::vector<std::pair<std::string, QWidget*>> switchable() {
    // Each name is the key that StateCase::shown uses; a control is expected visible exactly when
    // its name is in that set.
    return {{"F", &face.lblF()},   {"G", &face.lblG()},       {"( )", &face.lblPending()},
            {"C", &face.lblOdd()}, {"PRGM", &face.lblPrgm()}, {"Undo", &face.imgUndo()}};
  }
  // These controls stay visible in every state while the calculator is on.
  std::vector<QWidget*> alwaysShown() {
    return {&face.Display(), &face.lblRPN(), &face.lblBeg(), &face.lblMDY(), &face.lblSequence()};
  }

  // The member initializer gives every test the face laid out at scale 1.0 with a freshly reset
  // engine.
  CalcContainer& face = PrepareFace(1.0);
};

// One row of the table: a lambda that changes globals after the reset, the switchable controls
// that must then be visible, and the expected texts of the four always-shown labels.
struct StateCase {
  const char* name;
  std::function<void()> set;
  std::set<std::string> shown;
  QString mode, begin, dateFormat, sequence;
};

TEST_F(DisplayRefresh, AnnunciatorsFollowTheEngineState) {
  // Only the bare prefixes light F or G: "42|32" and "45|43" leave both hidden even though they
  // start with an f or g code.
  const StateCase cases[] = {
      {"factory", [] {}, {}, "RPN", "END", "M.DY", ""},
      {"f pending", [] { Calculator::keyPrefix = "42"; }, {"F"}, "RPN", "END", "M.DY", ""},
      {"g pending", [] { Calculator::keyPrefix = "43"; }, {"G"}, "RPN", "END", "M.DY", ""},
      {"f CLEAR SUM once", [] { Calculator::keyPrefix = "42|32"; }, {}, "RPN", "END", "M.DY", ""},
      {"RCL g", [] { Calculator::keyPrefix = "45|43"; }, {}, "RPN", "END", "M.DY", ""},
      {"algebraic, operation waiting",
       [] {
         Settings_Vars::bALG = true;
         Calculator::bPending = true;
       },
       {"( )"},
       "ALG",
       "END",
       "M.DY",
       ""},
      {"begin and odd period",
       [] {
         Calculator::FinData->Begin = true;
         Calculator::FinData->Odd = true;
       },
       {"C"},
       "RPN",
       "BEGIN",
       "M.DY",
       ""},
      {"date format and sequence",
       [] {
         Settings_Vars::fDate = "D.MY";
         Calculator::keySequence = "STO_";
       },
       {},
       "RPN",
       "END",
       "D.MY",
       "STO_"},
      {"program mode", [] { Calculator::bPrgMode = true; }, {"PRGM"}, "RPN", "END", "M.DY", ""},
      {"undo records", [] { Calculator::bUndo = true; }, {"Undo"}, "RPN", "END", "M.DY", ""},
  };
  for (const auto& c : cases) {
    // Each row resets the engine so one row's globals cannot leak into the next; the fixture's
    // face reference is reused, so this relies on PrepareFace returning the same instance.
    PrepareFace(1.0);
    c.set();
    face.UpdateDisplay();
    for (const auto& [name, control] : switchable())
      EXPECT_EQ(control->isVisibleTo(&face), c.shown.count(name) == 1) << c.name << ": " << name;
    for (QWidget* control : alwaysShown())
      EXPECT_TRUE(control->isVisibleTo(&face)) << c.name;
    EXPECT_EQ(face.lblRPN().text(), c.mode) << c.name;
    EXPECT_EQ(face.lblBeg().text(), c.begin) << c.name;
    EXPECT_EQ(face.lblMDY().text(), c.dateFormat) << c.name;
    EXPECT_EQ(face.lblSequence().text(), c.sequence) << c.name;
  }
  // The shown-only labels keep their creation captions.
  EXPECT_EQ(face.lblF().text(), "F");
  EXPECT_EQ(face.lblPending().text(), "( )");
  EXPECT_EQ(face.lblPrgm().text(), "PRGM");
}

// Switching off must hide every label and the display, paint only the dim colour, and skip both
// the display rendering and the memory panel refresh; switching back on restores them.
TEST_F(DisplayRefresh, SwitchedOffHidesEverythingAndOnRestoresIt) {
  int panelRefreshes = 0;
  face.memoryPanelRefresh = [&] { ++panelRefreshes; };
  Global_Variables::bWinMem = true;
  Calculator::keyPrefix = "42";
  Calculator::bUndo = true;
  face.UpdateDisplay();
  // The cacheKey identifies the pixmap, so an unchanged key later proves that nothing was redrawn.
  const qint64 shownPicture = face.dspPic().cacheKey();
  ASSERT_EQ(panelRefreshes, 1);

  Global_Variables::bOFF = true;
  // A new display line while off would give a new picture if UpdateDisplay rendered anyway.
  Calculator::dspLine = " 7.00";
  face.UpdateDisplay();
  for (const auto& [name, control] : switchable())
    EXPECT_FALSE(control->isVisibleTo(&face)) << name;
  for (QWidget* control : alwaysShown())
    EXPECT_FALSE(control->isVisibleTo(&face)) << control->objectName().toStdString();
  // While off the LCD takes (105, 115, 90), the same colour that brightness 0 gives.
  EXPECT_EQ(Global_Variables::dspColor, (Global_Variables::Rgb{105, 115, 90}));
  EXPECT_EQ(face.dspPic().cacheKey(), shownPicture) << "no rendering while off";
  EXPECT_EQ(panelRefreshes, 1) << "no panel refresh while off";
  EXPECT_EQ(RenderFace(face).pixelColor(140, 200), QColor(105, 115, 90));

  Global_Variables::bOFF = false;
  // With the prefix cleared, F must stay hidden after power returns, while bUndo is still set, so
  // Undo reappears.
  Calculator::keyPrefix.clear();
  face.UpdateDisplay();
  for (QWidget* control : alwaysShown())
    EXPECT_TRUE(control->isVisibleTo(&face));
  EXPECT_FALSE(face.lblF().isVisibleTo(&face));
  EXPECT_TRUE(face.imgUndo().isVisibleTo(&face));
  EXPECT_NE(face.dspPic().cacheKey(), shownPicture);
  EXPECT_EQ(panelRefreshes, 2);
}

TEST_F(DisplayRefresh, LcdColourFollowsTheBrightness) {
  // Each brightness is checked twice: in dspColor and on a pixel of the rendered face.
  const std::pair<std::int64_t, QColor> cases[] = {
      {0, QColor(105, 115, 90)}, {1, QColor(116, 127, 100)}, {6, QColor(174, 191, 150)}, {9, QColor(210, 230, 180)}};
  for (const auto& [brightness, colour] : cases) {
    Settings_Vars::iDspBrth = brightness;
    face.UpdateDisplay();
    const auto& c = Global_Variables::dspColor;
    EXPECT_EQ(QColor(c.r, c.g, c.b), colour) << brightness;
    // The blank sign cell of the LCD and the frame's window show the colour.
    const QImage shown = RenderFace(face);
    // The display starts at (90, 120); 40 and 70 further in lies the blank sign cell, so the probe
    // sees only the LCD colour.
    EXPECT_EQ(shown.pixelColor(90 + 40, 120 + 70), colour) << brightness;
  }
}

// While bPrgRun is set, UpdateDisplay keeps the picture DspNumber drew for the running indicator.
// It still applies the colour for brightness 3 and shows the pending label.
TEST_F(DisplayRefresh, ARunningProgramKeepsItsOwnDisplayPicture) {
  Calculator::bPrgRun = true;
  Settings_Vars::iDspBrth = 3;
  Calculator::bPending = true;
  face.DspNumber("  RUNNIN9  ");
  const qint64 running = face.dspPic().cacheKey();
  Calculator::dspLine = " 5.00";
  face.UpdateDisplay();
  EXPECT_EQ(face.dspPic().cacheKey(), running);
  EXPECT_EQ(Global_Variables::dspColor, (Global_Variables::Rgb{140, 153, 120}));
  EXPECT_TRUE(face.lblPending().isVisibleTo(&face));
}

TEST_F(DisplayRefresh, MemoryPanelIsRefreshedOnlyWhileShown) {
  int panelRefreshes = 0;
  // With no hook set, UpdateDisplay must simply skip the panel refresh.
  face.UpdateDisplay(); // no hook set yet: nothing to call
  face.memoryPanelRefresh = [&] { ++panelRefreshes; };
  face.UpdateDisplay();
  // The hook is set but bWinMem is false, so it is not called.
  EXPECT_EQ(panelRefreshes, 0);
  Global_Variables::bWinMem = true;
  face.UpdateDisplay();
  EXPECT_EQ(panelRefreshes, 1);
}

} // namespace
