/*
 * Checks the settings window's fixed frame, its captions, tooltips and popup rows at their window
 * positions, its tab order, and which change handlers run when it opens. The popups start on
 * design rows before any handler is bound, so opening runs a handler only where the current
 * setting picks a different row. The factory case and the matching-settings case compare exactly
 * this.
 */
#include "settings/settings_window_fixture.h"

using namespace Settings_Vars;

namespace {

TEST_F(SettingsWindowTest, WindowFrameAndCaptions) {
  // Equal minimum and maximum sizes fix the window at 640 by 690, and getInstance builds it
  // without showing it. It is modal and has no minimise or maximise buttons.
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
    // The caption is a group's title, a label's text or, for anything else, a push button's text.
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
  // The key-equivalence slot is 600 by 280 with a window colour of 70, 70, 70, the same size and
  // colour as the host in the keyboard picture test.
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
  // Rows are compared in order, tooltips as exact text, and rectangles in window coordinates.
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
  // Walks the whole focus cycle from ppNumFormat back to itself and keeps only widgets that take
  // Tab focus. The embedded line edit is recorded as editor.
  QWidget* control = &w.ppNumFormat();
  do {
    if (control->focusPolicy() & Qt::TabFocus)
      order.push_back(control == editorField ? "editor" : control->objectName().toStdString());
    control = control->nextInFocusChain();
  } while (control != &w.ppNumFormat());
  // ppClx comes before ppInsPrgm even though it sits to its right, and the display popups come
  // last, after the key editor.
  EXPECT_EQ(order, (Texts{"ppNumFormat", "ppNdecs", "ppDecSep", "ppNdigits", "ppDates", "ppClkSound", "ppClkVol",
                          "ppEffSound", "ppEffVol", "ppSpoken", "ppClx", "ppInsPrgm", "ppExecPrgm", "ppOnKey", "buOk",
                          "buDefault", "editor", "ppDspBrght", "ppHighLight"}));
}

TEST_F(SettingsWindowTest, OpeningWithFactorySettingsRunsOnlyTheHandlersOfChangedRows) {
  // The window is opened without open(), so the calls and sounds of opening are kept for checking.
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
  // refillKeyEquiv is logged even when no handler runs, as the next test shows.
  EXPECT_EQ(calls, (Calls{"updateDisplay", "repaintKeyboard", "refillKeyEquiv"}));
  // An iEffVol of 50 is shown as row 5, one row per step of 10.
  EXPECT_EQ(Settings_Vars::iEffVol, 50);
  EXPECT_FALSE(Settings_Vars::bDelDigit);
  EXPECT_FALSE(Settings_Vars::bSpeak);
}

// The popups are built on these rows before any handler is bound.
TEST_F(SettingsWindowTest, SettingsMatchingTheDesignRowsRunNoHandlerAtOpening) {
  // Spoken ON, effects volume 100, Insert and Delete Digit are the design rows, so none of their
  // handlers runs.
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
  // Spoken ON now matches its design row, so its handler stays silent. The factory Replace differs
  // from the design row Insert, so the ppInsPrgm handler runs and says this line.
  EXPECT_EQ(services.spoken, (Texts{"Program Insert line mode"}));
}

} // namespace
