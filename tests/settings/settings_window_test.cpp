/*
 * Drives the settings window through the fixture's open() and popup() helpers and checks what each
 * change leaves behind: the Settings_Vars globals, the texts and sounds the recording services
 * kept, and the calls list of face refreshes. A parameterised table fixes one row of each popup
 * with its exact follow-ups. The other tests check what the face then shows, what Defaults
 * restores and keeps, how stored values with no matching row load, and that only one window lives
 * at a time. Globals are set before open(), because the window shows them as they are when it is
 * built.
 */
#include "settings/settings_window_fixture.h"

using namespace Settings_Vars;

namespace {

// One table row: the popup to change and the row to pick, a check of the stored globals, and the
// exact speech, face calls and sounds that must follow, each compared whole and in order.
struct ControlCase {
  const char* popup;
  int row;
  // A lambda, so the globals are read after the change and not when the table is built.
  std::function<bool()> stored;
  std::vector<std::string> spoken;
  Calls calls;
  std::vector<Played> sounds;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.popup << " row " << c.row; }

class SettingsControl : public SettingsWindowTest, public ::testing::WithParamInterface<ControlCase> {};

// Speech on and both panels shown, so every follow-up a handler has shows up.
TEST_P(SettingsControl, WritesItsSettingAndFollowsUpAtOnce) {
  const ControlCase& c = GetParam();
  bSpeak = true;
  Global_Variables::bWinMem = Global_Variables::bWinTape = true;
  open();
  popup(c.popup).setCurrentIndex(c.row);
  EXPECT_TRUE(c.stored());
  EXPECT_EQ(services.spoken, c.spoken);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(services.sounds, c.sounds);
}

const Calls kRefresh = {"drawDisplay", "updateMemoryValues"};

INSTANTIATE_TEST_SUITE_P(
    EveryPopup, SettingsControl,
    ::testing::Values(
        ControlCase{"ppNumFormat", 1, [] { return fixMode == "SCI"; }, {"Display format set to SCI"}, kRefresh, {}},
        ControlCase{"ppNumFormat", 3, [] { return fixMode == "ALL"; }, {"Display format set to ALL"}, kRefresh, {}},
        ControlCase{"ppNdecs", 7, [] { return nDecs == 7; }, {"Number of decimals set to 7"}, kRefresh, {}},
        ControlCase{"ppDecSep", 1, [] { return decSep == "," && thSep == "."; }, {}, kRefresh, {}},
        ControlCase{"ppNdigits",
                    6,
                    [] { return nDigits == 16; },
                    {"Number of digits set to 16"},
                    {"repaintFrame", "drawDisplay", "updateMemoryValues"},
                    {}},
        ControlCase{"ppDates", 1, [] { return fDate == "D.MY"; }, {"Dates format set to D.MY"}, {"updateDisplay"}, {}},
        ControlCase{"ppClkSound", 1, [] { return !bClickSnd; }, {}, {}, {}},
        ControlCase{"ppClkVol", 0, [] { return iClickVol == 0; }, {}, {}, {{kClickSample, 0}}},
        ControlCase{"ppEffSound", 1, [] { return !bEffSnd; }, {}, {}, {}},
        ControlCase{"ppEffVol", 7, [] { return iEffVol == 70; }, {}, {}, {{kEffectSample, 70}}},
        ControlCase{"ppSpoken", 1, [] { return !bSpeak; }, {}, {}, {}},
        ControlCase{"ppClx", 0, [] { return bDelDigit; }, {}, {"updateDisplay", "repaintKeyboard"}, {}},
        ControlCase{"ppInsPrgm", 0, [] { return bPrgIns; }, {"Program Insert line mode"}, {}, {}},
        ControlCase{"ppExecPrgm", 1, [] { return bFast; }, {"Program execution speed set to fast"}, {}, {}},
        ControlCase{"ppOnKey", 1, [] { return bOnKeyQuit; }, {}, {}, {}},
        ControlCase{"ppDspBrght",
                    5,
                    [] {
                      // Row 5 stores brightness 6, one above the row, and the colour that
                      // BrightnessRecoloursFrameAndLcd expects for that row.
                      return iDspBrth == 6 && Global_Variables::dspColor == Global_Variables::Rgb{174, 191, 150};
                    },
                    {},
                    {"repaintFrame", "repaintDisplay", "repaintMemory", "repaintTape"},
                    {}},
        ControlCase{"ppHighLight", 1, [] { return !bHilight; }, {}, {}, {}}));

TEST_F(SettingsWindowTest, SoundsAndSpeechFollowTheirSwitches) {
  open();
  // Speech is switched on first, so its own confirmation is the first text and every later change
  // is spoken after it.
  popup("ppSpoken").setCurrentIndex(0);
  EXPECT_EQ(services.spoken, (Texts{"Spoken Feedback Enabled"}));
  popup("ppExecPrgm").setCurrentIndex(1);
  popup("ppExecPrgm").setCurrentIndex(0);
  popup("ppInsPrgm").setCurrentIndex(0);
  popup("ppInsPrgm").setCurrentIndex(1);
  EXPECT_EQ(services.spoken,
            (Texts{"Spoken Feedback Enabled", "Program execution speed set to fast",
                   "Program execution speed set to normal", "Program Insert line mode", "Program Insert line mode"}));
  // Both rows of ppInsPrgm speak the same text; only the stored flag tells them apart, and it is
  // false after row 1.
  EXPECT_FALSE(bPrgIns);

  popup("ppClkSound").setCurrentIndex(1);
  popup("ppClkVol").setCurrentIndex(3); // clicks off: stored, not heard
  popup("ppClkSound").setCurrentIndex(0);
  popup("ppEffSound").setCurrentIndex(1);
  popup("ppEffVol").setCurrentIndex(2);
  EXPECT_EQ(iClickVol, 30);
  EXPECT_EQ(iEffVol, 20);
  // The one sound comes from switching clicks back on, at the 30 stored while they were off; the
  // effects volume of 20 was set with effects off and is never played.
  EXPECT_EQ(services.sounds, (Sounds{Played{kClickSample, 30}}));
}

TEST_F(SettingsWindowTest, HiddenPanelsAreNeitherRefilledNorRepainted) {
  open();
  popup("ppNdecs").setCurrentIndex(4);
  popup("ppDspBrght").setCurrentIndex(0);
  // The table shows both panels, but here they are not switched on, so updateMemoryValues,
  // repaintMemory and repaintTape are all missing.
  EXPECT_EQ(calls, (Calls{"drawDisplay", "repaintFrame", "repaintDisplay"}));
}

TEST_F(SettingsWindowTest, NumberFormatShowsOnTheLcdAtOnceEvenInProgramMode) {
  Calculator::Stk[1] = 1234.5678;
  Calculator::bPrgMode = true;
  Calculator::dspLine = " 001-     42 26";
  face->DspNumber(Calculator::dspLine);
  const QImage programLine = face->dspPic().toImage();
  open();
  popup("ppNumFormat").setCurrentIndex(1);
  const std::string sci = Calculator::dspLine;
  const QImage shownPicture = face->dspPic().toImage();
  EXPECT_NE(shownPicture, programLine);
  Calculator::DisplayX();
  // The new picture must be X in the new format: DisplayX builds the same text again, and drawing
  // that text gives the same picture.
  EXPECT_EQ(Calculator::dspLine, sci);
  face->DspNumber(sci);
  EXPECT_EQ(shownPicture, face->dspPic().toImage());

  popup("ppDecSep").setCurrentIndex(1);
  popup("ppNumFormat").setCurrentIndex(0);
  // rfind from position 0 matches only at the start; this is 1234.5678 in FIX to two places, with
  // '.' grouping thousands and ',' before the decimals.
  EXPECT_EQ(Calculator::dspLine.rfind(" 1.234,57", 0), 0U) << Calculator::dspLine;
  popup("ppNdecs").setCurrentIndex(0);
  // Row 0 of ppNdecs means no decimals: 1234.5678 rounds to 1235, and the decimal comma still
  // follows the number.
  EXPECT_EQ(Calculator::dspLine.rfind(" 1.235,", 0), 0U) << Calculator::dspLine;
}

TEST_F(SettingsWindowTest, DigitCountWidensTheFrameAndTheLcd) {
  open();
  const QImage frame10 = face->backFrame().grab().toImage();
  const int lcd10 = face->Display().width();
  popup("ppNdigits").setCurrentIndex(6);
  EXPECT_GT(face->Display().width(), lcd10);
  EXPECT_EQ(face->Display().width(), FaceLayout::Scaled(FaceLayout::DisplayDesignWidth(16), 0.3));
  EXPECT_NE(face->backFrame().grab().toImage(), frame10);
}

TEST_F(SettingsWindowTest, BrightnessRecoloursFrameAndLcd) {
  open();
  const struct {
    int row;
    QColor colour;
  } cases[] = {{0, QColor(116, 127, 100)}, {5, QColor(174, 191, 150)}, {8, QColor(210, 230, 180)}};
  // Rows 0, 5 and 8 store brightness 1, 6 and 9; brightness 9 gives the same colour the Defaults
  // test expects.
  for (const auto& [row, colour] : cases) {
    popup("ppDspBrght").setCurrentIndex(row);
    EXPECT_EQ(Settings_Vars::iDspBrth, row + 1);
    const auto& c = Global_Variables::dspColor;
    EXPECT_EQ(QColor(c.r, c.g, c.b), colour) << row;
    // A blank spot at the right end of the LCD window, painted by frame and LCD.
    const QRect lcd = face->Display().geometry();
    EXPECT_EQ(face->backFrame().grab().toImage().pixelColor(lcd.right() - 2, lcd.top() + 2), colour) << row;
  }
}

TEST_F(SettingsWindowTest, ClxChoiceSwitchesTheKeyboardLegend) {
  open();
  const QImage clearDisplay = face->kbdNormal().grab().toImage();
  popup("ppClx").setCurrentIndex(0);
  EXPECT_TRUE(Settings_Vars::bDelDigit);
  EXPECT_NE(face->kbdNormal().grab().toImage(), clearDisplay);
  popup("ppClx").setCurrentIndex(1);
  EXPECT_EQ(face->kbdNormal().grab().toImage(), clearDisplay);
}

// Defaults taken in algebraic mode: the face shows RPN at once.
TEST_F(SettingsWindowTest, DefaultsShowOnTheFaceAtOnce) {
  bALG = true;
  // The label shows ALG before the click, so RPN afterwards proves that the Defaults click
  // refreshed the face.
  face->UpdateDisplay();
  ASSERT_EQ(face->lblRPN().text(), "ALG");
  open().buDefault().click();
  EXPECT_EQ(face->lblRPN().text(), "RPN");
}

TEST_F(SettingsWindowTest, DefaultsRestoreTheFactorySettingsButKeepPanelsAndTrace) {
  // Every setting is first moved off its factory value, so each check below shows that Defaults
  // wrote it again.
  bSpeak = true;
  fixMode = "ENG";
  nDecs = 5;
  decSep = ",";
  thSep = ".";
  nDigits = 13;
  fDate = "Y.MD";
  bClickSnd = false;
  iClickVol = 40;
  iEffVol = 100;
  iDspBrth = 3;
  bHilight = false;
  bPrgIns = true;
  bFast = true;
  bDelDigit = true;
  bOnKeyQuit = true;
  bALG = true;
  bTrace = true;
  // A one-entry key map, which Defaults replaces with the full map of 39 keys.
  keyEquiv = {{'Q', 3}};
  Global_Variables::bWinTape = Global_Variables::bWinMem = true;
  Calculator::Stk[1] = 1234.5;
  SettingsWindow& w = open();

  w.buDefault().click();

  EXPECT_EQ(fixMode, "FIX");
  EXPECT_EQ(nDecs, 2);
  EXPECT_EQ(decSep, ".");
  EXPECT_EQ(thSep, ",");
  EXPECT_EQ(nDigits, 10);
  EXPECT_EQ(fDate, "M.DY");
  EXPECT_TRUE(bClickSnd);
  EXPECT_EQ(iClickVol, 100);
  EXPECT_EQ(iEffVol, 50);
  EXPECT_FALSE(bSpeak);
  EXPECT_EQ(iDspBrth, 9);
  EXPECT_TRUE(bHilight);
  EXPECT_FALSE(bPrgIns || bFast || bDelDigit || bOnKeyQuit || bALG);
  EXPECT_EQ(keyEquiv.size(), 39U);
  EXPECT_EQ(keyEquiv.at('n'), 11);
  EXPECT_TRUE(bTrace);
  EXPECT_TRUE(Global_Variables::bWinTape && Global_Variables::bWinMem);
  EXPECT_EQ((Global_Variables::dspColor), (Global_Variables::Rgb{210, 230, 180}));
  // X of 1234.5 shown in the factory format: two decimals, ',' grouping and '.' before the
  // decimals.
  EXPECT_EQ(Calculator::dspLine.rfind(" 1,234.50", 0), 0U) << Calculator::dspLine;
  EXPECT_EQ(shown("ppSpoken"), "OFF");
  EXPECT_EQ(shown("ppEffVol"), "5");
  EXPECT_EQ(shown("ppClx"), "Clear Display");
  EXPECT_TRUE(services.spoken.empty());
  // Clicks back on at full volume, the effects volume from 100 down to 50.
  EXPECT_EQ(services.sounds, (Sounds{Played{kClickSample, 100}, Played{kClickSample, 100}, Played{kEffectSample, 50}}));
  EXPECT_EQ(calls.front(), "rebuildHelpTags");
  // Guards the slice below, which needs at least two calls; what lies between the first call and
  // the last two is not checked.
  ASSERT_GE(calls.size(), 2U);
  EXPECT_EQ((Calls(calls.end() - 2, calls.end())), (Calls{"refillKeyEquiv", "updateDisplay"}));
}

TEST_F(SettingsWindowTest, SettingsWithoutARowStoreNothingFromAMissingRow) {
  fixMode = "XYZ";
  fDate = "bad";
  nDecs = 12;
  nDigits = 20;
  iDspBrth = 0;
  iClickVol = 55;
  open();
  // Text settings with no matching row fall back to the factory text, which is stored as well as
  // shown.
  EXPECT_EQ(fixMode, "FIX");
  EXPECT_EQ(shown("ppNumFormat"), "FIX");
  EXPECT_EQ(fDate, "M.DY");
  EXPECT_EQ(shown("ppDates"), "M.DY");
  // Numbers with no row leave the popup with no current row, -1, and the stored value untouched.
  EXPECT_EQ(popup("ppNdecs").currentIndex(), -1);
  EXPECT_EQ(popup("ppNdigits").currentIndex(), -1);
  EXPECT_EQ(nDecs, 12);
  EXPECT_EQ(nDigits, 20);
  EXPECT_EQ(popup("ppDspBrght").currentIndex(), -1);
  EXPECT_EQ(iDspBrth, 0);
  // Brightness 0 still gives a colour, darker in each channel than row 0's (116, 127, 100).
  EXPECT_EQ((Global_Variables::dspColor), (Global_Variables::Rgb{105, 115, 90}));
  EXPECT_EQ(shown("ppClkVol"), "5");
  // 55 is rounded down to row 5, shown as "5", and 50 is stored in its place.
  EXPECT_EQ(iClickVol, 50);
}

TEST_F(SettingsWindowTest, OpeningReportsTheClickVolumeRoundedToItsRow) {
  iClickVol = 55;
  window = SettingsWindow::getInstance();
  // Building the window plays both samples at their stored volumes, with the click already rounded
  // from 55 to 50.
  EXPECT_EQ(services.sounds, (Sounds{Played{kClickSample, 50}, Played{kEffectSample, 50}}));
}

TEST_F(SettingsWindowTest, OneWindowAtATimeBuiltAfreshAfterClosing) {
  SettingsWindow* first = SettingsWindow::Open();
  window = first;
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(SettingsWindow::getInstance(), first);

  // Escape closes, like "Close"; it never restores the defaults.
  popup("ppNdecs").setCurrentIndex(5);
  pressKey(*first, Qt::Key_Escape);
  // Closing deletes the window later; sending the deferred deletes is what makes the guarded
  // pointer turn null here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(nDecs, 5);

  Settings_Vars::nDecs = 3; // changed by f 3 while the window was closed
  window = SettingsWindow::Open();
  EXPECT_NE(window.data(), nullptr);
  // The new window shows 3, so it was built afresh from the current globals and not reused.
  EXPECT_EQ(shown("ppNdecs"), "3");

  // Return presses "Close".
  pressKey(window->ppNdecs(), Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(nDecs, 3);
}

TEST_F(SettingsWindowTest, OnlyCloseIsPressedByAKey) {
  SettingsWindow& w = open();
  // Only Close is the default button; Defaults is neither default nor auto-default, so Return
  // never restores the factory settings.
  EXPECT_TRUE(w.buOk().isDefault());
  EXPECT_FALSE(w.buDefault().isDefault());
  EXPECT_FALSE(w.buDefault().autoDefault());
}

} // namespace
