#include "engine/calculator_state.h"
#include "engine/display_line.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/key_layout.h"
#include "settings/settings_face_hooks.h"
#include "settings/settings_window.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;
using Sounds = std::vector<RecordingServices::PlayedSound>;
using Sound = EngineServices::Sound;
using Played = RecordingServices::PlayedSound;
using Calls = std::vector<std::string>;
using namespace Settings_Vars;

namespace {

constexpr Sound kClickSample = Sound::ClickUp;
constexpr Sound kEffectSample = static_cast<Sound>(4);

// The real face behind the hooks, with every hook call logged by name.
class SettingsWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    face = &PrepareFace(0.3);
    Global_Methods::InstallServices(&services);
    SettingsHooks hooks = FaceSettingsHooks(*face);
    logged(hooks.drawDisplay, "drawDisplay");
    logged(hooks.updateDisplay, "updateDisplay");
    logged(hooks.repaintFrame, "repaintFrame");
    logged(hooks.repaintDisplay, "repaintDisplay");
    logged(hooks.repaintKeyboard, "repaintKeyboard");
    hooks.rebuildHelpTags = [this] { calls.push_back("rebuildHelpTags"); };
    hooks.updateMemoryValues = [this] { calls.push_back("updateMemoryValues"); };
    hooks.repaintMemory = [this] { calls.push_back("repaintMemory"); };
    hooks.repaintTape = [this] { calls.push_back("repaintTape"); };
    hooks.embedKeyEquiv = [this](QWidget& slot) {
      editorField = new QLineEdit(&slot);
      return std::function<void()>([this] { calls.push_back("refillKeyEquiv"); });
    };
    SettingsWindow::InstallHooks(std::move(hooks));
  }

  void TearDown() override {
    delete window.data();
    SettingsWindow::InstallHooks({});
    Global_Methods::InstallServices(nullptr);
  }

  template <class Hook> void logged(Hook& hook, const char* name) {
    hook = [this, name, inner = hook](const auto&... args) {
      calls.push_back(name);
      inner(args...);
    };
  }

  // Opens the window and forgets what the opening did.
  SettingsWindow& open() {
    window = SettingsWindow::getInstance();
    forget();
    return *window;
  }

  void forget() {
    calls.clear();
    services.sounds.clear();
    services.spoken.clear();
  }

  QComboBox& popup(const std::string& name) { return *window->findChild<QComboBox*>(QString::fromStdString(name)); }

  std::string shown(const std::string& name) { return popup(name).currentText().toStdString(); }

  CalcContainer* face = nullptr;
  RecordingServices services;
  QPointer<SettingsWindow> window;
  QPointer<QLineEdit> editorField;
  Calls calls;
};

// Key events travel up to the window as typed keys do.
void pressKey(QWidget& target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
}

QRect inWindow(const QWidget& control, const QWidget& window) {
  return QRect(control.mapTo(&window, QPoint()), control.size());
}

TEST_F(SettingsWindowTest, WindowFrameAndCaptions) {
  SettingsWindow& w = open();
  EXPECT_EQ(w.windowTitle(), "Calculator Settings");
  EXPECT_EQ(w.minimumSize(), QSize(640, 690));
  EXPECT_EQ(w.maximumSize(), QSize(640, 690));
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(w.isModal());
  EXPECT_FALSE(w.isVisible());

  const struct {
    const char* name;
    const char* text;
    QRect rect;
  } captions[] = {
      {"gNumbers", "Numbers", {20, 5, 290, 155}},
      {"gSounds", "Sounds", {330, 5, 290, 155}},
      {"gInterface", "Interface", {20, 165, 600, 55}},
      {"gBehavior", "Behavior", {20, 225, 600, 80}},
      {"gKeyboard", "Keyboard Shortcuts", {10, 310, 620, 330}},
      {"lblNumFormat", "Number Format", {30, 30, 150, 20}},
      {"lblNdecs", "Number of Decimals", {30, 55, 150, 20}},
      {"lblDecSep", "Decimal Separator", {30, 80, 150, 20}},
      {"lblNdigits", "Number of Digits", {30, 105, 150, 20}},
      {"lblDates", "Dates Format", {30, 130, 110, 20}},
      {"lblClkSound", "Click Sound", {340, 30, 150, 20}},
      {"lblClkVol", "Click Volume", {340, 55, 150, 20}},
      {"lblEffSound", "Sound Effects", {340, 80, 150, 20}},
      {"lblEffVol", "Effects Volume", {340, 105, 150, 20}},
      {"lblSpoken", "Spoken Feedback", {340, 130, 150, 20}},
      {"lblDspBrght", "Display Brightness", {30, 190, 150, 20}},
      {"lblHighLight", "Highlight 'f' and 'g'", {340, 190, 150, 20}},
      {"lblInsPrgm", "Insert Program Line", {30, 250, 130, 20}},
      {"lblPrgmExec", "Program Execution", {30, 275, 130, 20}},
      {"lblClx", "CLX Key Function ", {310, 250, 130, 20}},
      {"lblOPT", "ON Key Function ", {310, 275, 130, 20}},
      {"buOk", "Close", {470, 650, 80, 20}},
      {"buDefault", "Defaults", {90, 650, 80, 20}},
  };
  for (const auto& [name, text, rect] : captions) {
    const QWidget* control = w.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    QString caption;
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
      caption = group->title();
    else if (const auto* label = qobject_cast<const QLabel*>(control))
      caption = label->text();
    else
      caption = qobject_cast<const QPushButton*>(control)->text();
    EXPECT_EQ(caption.toStdString(), text) << name;
    EXPECT_EQ(inWindow(*control, w), rect) << name;
  }
  EXPECT_EQ(w.findChild<QLabel*>("lblClkSound")->toolTip(), "Key click feedback sound ON or OFF");
  EXPECT_TRUE(w.findChild<QLabel*>("lblNdecs")->toolTip().isEmpty());
  EXPECT_EQ(w.buOk().toolTip(), "Close the settings window");
  EXPECT_EQ(w.buDefault().toolTip(), "Set default factory settings");
  EXPECT_EQ(inWindow(w.kbdEquiv(), w), QRect(20, 340, 600, 280));
  EXPECT_EQ(w.kbdEquiv().palette().color(QPalette::Window), QColor(70, 70, 70));
}

TEST_F(SettingsWindowTest, PopupRowsTooltipsAndPlaces) {
  SettingsWindow& w = open();
  const struct {
    const char* name;
    QStringList rows;
    const char* tip;
    QRect rect;
  } popups[] = {
      {"ppNumFormat", {"FIX", "SCI", "ENG", "ALL"}, "Select the display number format", {190, 30, 80, 20}},
      {"ppNdecs",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
       "Select the number of decimals to show",
       {190, 55, 80, 20}},
      {"ppDecSep", {"Dot", "Comma"}, "Select comma or period for decimal separation", {190, 80, 80, 20}},
      {"ppNdigits",
       {"10", "11", "12", "13", "14", "15", "16"},
       "Select the number of digits to show in the display",
       {190, 105, 80, 20}},
      {"ppDates", {"M.DY", "D.MY", "Y.MD"}, "Select the date format", {190, 130, 80, 20}},
      {"ppClkSound", {"ON", "OFF"}, "Enable Key click feedback sound", {500, 30, 80, 20}},
      {"ppClkVol",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       "Set the Key click volume",
       {500, 55, 80, 20}},
      {"ppEffSound", {"ON", "OFF"}, "Enable other feedback sound", {500, 80, 80, 20}},
      {"ppEffVol",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       "Set other sound effects volume",
       {500, 105, 80, 20}},
      {"ppSpoken", {"ON", "OFF"}, "Enable key function spoken feedback", {500, 130, 80, 20}},
      {"ppDspBrght", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "Set the display brightness", {190, 190, 80, 20}},
      {"ppHighLight", {"ON", "OFF"}, "Enable \"f\" and \"g\" functions highlight", {500, 190, 80, 20}},
      {"ppInsPrgm", {"Insert", "Replace"}, "Behavior for entering new key codes In PRGM mode.", {160, 250, 110, 20}},
      {"ppExecPrgm", {"Normal", "Fast"}, "Select Program execution speed.", {160, 275, 110, 20}},
      {"ppClx", {"Delete Digit", "Clear Display"}, "Select CLX key behavior", {440, 250, 140, 20}},
      {"ppOnKey", {"Calculator OFF", "Quit Application"}, "Select ON key behavior", {440, 275, 140, 20}},
  };
  for (const auto& [name, rows, tip, rect] : popups) {
    QComboBox& p = popup(name);
    QStringList texts;
    for (int i = 0; i < p.count(); ++i)
      texts << p.itemText(i);
    EXPECT_EQ(texts, rows) << name;
    EXPECT_EQ(p.toolTip().toStdString(), tip) << name;
    EXPECT_EQ(inWindow(p, w), rect) << name;
  }
}

TEST_F(SettingsWindowTest, TabRunsThroughTheBoxesInTheirTabPositions) {
  SettingsWindow& w = open();
  std::vector<std::string> order;
  QWidget* control = &w.ppNumFormat();
  do {
    if (control->focusPolicy() & Qt::TabFocus)
      order.push_back(control == editorField ? "editor" : control->objectName().toStdString());
    control = control->nextInFocusChain();
  } while (control != &w.ppNumFormat());
  EXPECT_EQ(order, (Texts{"ppNumFormat", "ppNdecs", "ppDecSep", "ppNdigits", "ppDates", "ppClkSound", "ppClkVol",
                          "ppEffSound", "ppEffVol", "ppSpoken", "ppClx", "ppInsPrgm", "ppExecPrgm", "ppOnKey", "buOk",
                          "buDefault", "editor", "ppDspBrght", "ppHighLight"}));
}

TEST_F(SettingsWindowTest, OpeningWithFactorySettingsRunsOnlyTheHandlersOfChangedRows) {
  window = SettingsWindow::getInstance();
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"ppNumFormat", "FIX"},   {"ppNdecs", "2"},         {"ppDecSep", "Dot"},        {"ppNdigits", "10"},
      {"ppDates", "M.DY"},      {"ppClkSound", "ON"},     {"ppClkVol", "10"},         {"ppEffSound", "ON"},
      {"ppEffVol", "5"},        {"ppSpoken", "OFF"},      {"ppDspBrght", "9"},        {"ppHighLight", "ON"},
      {"ppInsPrgm", "Replace"}, {"ppExecPrgm", "Normal"}, {"ppClx", "Clear Display"}, {"ppOnKey", "Calculator OFF"},
  };
  for (const auto& [name, text] : rows)
    EXPECT_EQ(shown(name), text) << name;
  // ppEffVol plays its sample, ppClx redraws the face and its keyboard; ppSpoken
  // and ppInsPrgm run silently because speech is off.
  EXPECT_EQ(services.sounds, (Sounds{Played{kEffectSample, 50}}));
  EXPECT_TRUE(services.spoken.empty());
  EXPECT_EQ(calls, (Calls{"updateDisplay", "repaintKeyboard", "refillKeyEquiv"}));
  EXPECT_EQ(Settings_Vars::iEffVol, 50);
  EXPECT_FALSE(Settings_Vars::bDelDigit);
  EXPECT_FALSE(Settings_Vars::bSpeak);
}

// The popups are built on these rows before any handler is bound.
TEST_F(SettingsWindowTest, SettingsMatchingTheDesignRowsRunNoHandlerAtOpening) {
  bSpeak = true;
  iEffVol = 100;
  bPrgIns = true;
  bDelDigit = true;
  window = SettingsWindow::getInstance();
  EXPECT_EQ(calls, (Calls{"refillKeyEquiv"}));
  EXPECT_TRUE(services.sounds.empty());
  EXPECT_TRUE(services.spoken.empty());
}

TEST_F(SettingsWindowTest, OpeningWithSpeechOnSpeaksTheHandlersThatRun) {
  Settings_Vars::bSpeak = true;
  window = SettingsWindow::getInstance();
  EXPECT_EQ(shown("ppSpoken"), "ON");
  EXPECT_EQ(services.spoken, (Texts{"Program Insert line mode"}));
}

struct ControlCase {
  const char* popup;
  int row;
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
                      return iDspBrth == 6 && Global_Variables::dspColor == Global_Variables::Rgb{174, 191, 150};
                    },
                    {},
                    {"repaintFrame", "repaintDisplay", "repaintMemory", "repaintTape"},
                    {}},
        ControlCase{"ppHighLight", 1, [] { return !bHilight; }, {}, {}, {}}));

TEST_F(SettingsWindowTest, SoundsAndSpeechFollowTheirSwitches) {
  open();
  popup("ppSpoken").setCurrentIndex(0);
  EXPECT_EQ(services.spoken, (Texts{"Spoken Feedback Enabled"}));
  popup("ppExecPrgm").setCurrentIndex(1);
  popup("ppExecPrgm").setCurrentIndex(0);
  popup("ppInsPrgm").setCurrentIndex(0);
  popup("ppInsPrgm").setCurrentIndex(1);
  EXPECT_EQ(services.spoken,
            (Texts{"Spoken Feedback Enabled", "Program execution speed set to fast",
                   "Program execution speed set to normal", "Program Insert line mode", "Program Insert line mode"}));
  EXPECT_FALSE(bPrgIns);

  popup("ppClkSound").setCurrentIndex(1);
  popup("ppClkVol").setCurrentIndex(3); // clicks off: stored, not heard
  popup("ppClkSound").setCurrentIndex(0);
  popup("ppEffSound").setCurrentIndex(1);
  popup("ppEffVol").setCurrentIndex(2);
  EXPECT_EQ(iClickVol, 30);
  EXPECT_EQ(iEffVol, 20);
  EXPECT_EQ(services.sounds, (Sounds{Played{kClickSample, 30}}));
}

TEST_F(SettingsWindowTest, HiddenPanelsAreNeitherRefilledNorRepainted) {
  open();
  popup("ppNdecs").setCurrentIndex(4);
  popup("ppDspBrght").setCurrentIndex(0);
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
  EXPECT_EQ(Calculator::dspLine, sci);
  face->DspNumber(sci);
  EXPECT_EQ(shownPicture, face->dspPic().toImage());

  popup("ppDecSep").setCurrentIndex(1);
  popup("ppNumFormat").setCurrentIndex(0);
  EXPECT_EQ(Calculator::dspLine.rfind(" 1.234,57", 0), 0U) << Calculator::dspLine;
  popup("ppNdecs").setCurrentIndex(0);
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

TEST_F(SettingsWindowTest, DefaultsRestoreTheFactorySettingsButKeepPanelsAndTrace) {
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
  EXPECT_EQ(Calculator::dspLine.rfind(" 1,234.50", 0), 0U) << Calculator::dspLine;
  EXPECT_EQ(shown("ppSpoken"), "OFF");
  EXPECT_EQ(shown("ppEffVol"), "5");
  EXPECT_EQ(shown("ppClx"), "Clear Display");
  EXPECT_TRUE(services.spoken.empty());
  // Clicks back on at full volume, the effects volume from 100 down to 50.
  EXPECT_EQ(services.sounds, (Sounds{Played{kClickSample, 100}, Played{kClickSample, 100}, Played{kEffectSample, 50}}));
  EXPECT_EQ(calls.front(), "rebuildHelpTags");
  EXPECT_EQ(calls.back(), "refillKeyEquiv");
}

TEST_F(SettingsWindowTest, SettingsWithoutARowStoreNothingFromAMissingRow) {
  fixMode = "XYZ";
  fDate = "bad";
  nDecs = 12;
  nDigits = 20;
  iDspBrth = 0;
  iClickVol = 55;
  open();
  EXPECT_EQ(fixMode, "FIX");
  EXPECT_EQ(shown("ppNumFormat"), "FIX");
  EXPECT_EQ(fDate, "M.DY");
  EXPECT_EQ(shown("ppDates"), "M.DY");
  EXPECT_EQ(popup("ppNdecs").currentIndex(), -1);
  EXPECT_EQ(popup("ppNdigits").currentIndex(), -1);
  EXPECT_EQ(nDecs, 12);
  EXPECT_EQ(nDigits, 20);
  EXPECT_EQ(popup("ppDspBrght").currentIndex(), -1);
  EXPECT_EQ(iDspBrth, 0);
  EXPECT_EQ((Global_Variables::dspColor), (Global_Variables::Rgb{105, 115, 90}));
  EXPECT_EQ(shown("ppClkVol"), "5");
  EXPECT_EQ(iClickVol, 50);
}

TEST_F(SettingsWindowTest, OpeningReportsTheClickVolumeRoundedToItsRow) {
  iClickVol = 55;
  window = SettingsWindow::getInstance();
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
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(nDecs, 5);

  Settings_Vars::nDecs = 3; // changed by f 3 while the window was closed
  window = SettingsWindow::Open();
  EXPECT_NE(window.data(), nullptr);
  EXPECT_EQ(shown("ppNdecs"), "3");

  // Return presses "Close".
  pressKey(window->ppNdecs(), Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(nDecs, 3);
}

TEST_F(SettingsWindowTest, OnlyCloseIsPressedByAKey) {
  SettingsWindow& w = open();
  EXPECT_TRUE(w.buOk().isDefault());
  EXPECT_FALSE(w.buDefault().isDefault());
  EXPECT_FALSE(w.buDefault().autoDefault());
}

} // namespace
