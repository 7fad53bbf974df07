/*
 * Checks three things. InitSettings rebuilds every setting and the key map from defaults, clears
 * bWinTape and leaves bTrace as it was. ClampSettings pulls out-of-range values back into range
 * and picks a thousands separator unlike the decimal one. LcdColor maps a brightness level to an
 * RGB colour. The settings are process-wide globals, so each test puts back what it changed.
 */
#include "engine/display_colors.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsVars, DefaultsRestoreEverythingButTrace) {
  Settings_Vars::bTrace = true;
  Settings_Vars::bALG = true;
  Settings_Vars::nDigits = 14;
  // Code 65 has no default equivalent, so a count of 0 after InitSettings shows the map is rebuilt
  // rather than merged into.
  Settings_Vars::keyEquiv[65] = 3;
  Global_Variables::bWinTape = true;
  Settings_Vars::InitSettings();
  EXPECT_TRUE(Settings_Vars::bTrace);
  EXPECT_FALSE(Settings_Vars::bALG);
  EXPECT_EQ(Settings_Vars::nDigits, 10);
  EXPECT_FALSE(Global_Variables::bWinTape);
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), 39u);
  EXPECT_EQ(Settings_Vars::keyEquiv.count(65), 0u);
  EXPECT_EQ(Settings_Vars::keyEquiv.at('R'), 25); // R/S
  EXPECT_EQ(Settings_Vars::keyEquiv.at('r'), 36); // RCL
  EXPECT_EQ(Settings_Vars::keyEquiv.at(13), 30);  // Return is ENTER
  EXPECT_EQ(Settings_Vars::keyEquiv.at('z'), 38);
  // InitSettings leaves bTrace alone, so the test must clear it itself or later tests would run
  // with tracing on.
  Settings_Vars::bTrace = false;
}

TEST(SettingsVars, ClampBringsEveryValueIntoRange) {
  Settings_Vars::InitSettings();
  Settings_Vars::decSep = ";";
  Settings_Vars::fDate = "DMY";
  Settings_Vars::fixMode = "XYZ";
  Settings_Vars::iClickVol = -5;
  Settings_Vars::iEffVol = 500;
  // 12 is above the top brightness, which the clamp brings down to 9; the other values land on
  // their nearest bound or fall back to a default text.
  Settings_Vars::iDspBrth = 12;
  Settings_Vars::nDecs = -1;
  Settings_Vars::nDigits = 99;
  Settings_Vars::ClampSettings();
  EXPECT_EQ(Settings_Vars::decSep, ".");
  EXPECT_EQ(Settings_Vars::thSep, ",");
  EXPECT_EQ(Settings_Vars::fDate, "M.DY");
  EXPECT_EQ(Settings_Vars::fixMode, "FIX");
  EXPECT_EQ(Settings_Vars::iClickVol, 0);
  EXPECT_EQ(Settings_Vars::iEffVol, 100);
  EXPECT_EQ(Settings_Vars::iDspBrth, 9);
  EXPECT_EQ(Settings_Vars::nDecs, 0);
  EXPECT_EQ(Settings_Vars::nDigits, 16);

  // With a comma as decimal separator the clamp switches thSep to ".", so the two separators
  // differ.
  Settings_Vars::decSep = ",";
  Settings_Vars::ClampSettings();
  EXPECT_EQ(Settings_Vars::thSep, ".");
  // Back to defaults so the next test does not inherit the clamped values.
  Settings_Vars::InitSettings();
}

TEST(SettingsVars, LcdColourFollowsTheBrightness) {
  using Global_Variables::Rgb;
  // Level 0 gives exactly half of each channel of level 9 (210/2 = 105, 230/2 = 115, 180/2 = 90),
  // and the levels between fall in between; 4 and 5 differ by 12, 12 and 10.
  EXPECT_EQ(Global_Methods::LcdColor(9), (Rgb{210, 230, 180}));
  EXPECT_EQ(Global_Methods::LcdColor(5), (Rgb{163, 178, 140}));
  EXPECT_EQ(Global_Methods::LcdColor(4), (Rgb{151, 166, 130}));
  EXPECT_EQ(Global_Methods::LcdColor(1), (Rgb{116, 127, 100}));
  EXPECT_EQ(Global_Methods::LcdColor(0), (Rgb{105, 115, 90}));
}

} // namespace
