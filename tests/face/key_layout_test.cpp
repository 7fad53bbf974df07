/*
 * Checks the static key table of the calculator face: each entry's index, code, grid place and
 * rectangle, hit-testing by point, the default characters registered in settings, and the legends
 * that CLx and delete-digit swap. Every test only reads kKeys and FaceLayout, except the
 * default-character test, which first fills Settings_Vars through InitSettings.
 */
#include "engine/settings_vars.h"
#include "face/key_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using FaceLayout::kKeys;
using FaceLayout::Rect;

// Each index must equal the key's position, and the codes must rise strictly, so the table is
// sorted by code and holds no duplicate codes.
TEST(KeyLayout, IndicesFollowAscendingCodes) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    EXPECT_EQ(kKeys[i].index, static_cast<int>(i));
    if (i > 0) {
      EXPECT_LT(kKeys[i - 1].code, kKeys[i].code) << "index " << i;
    }
  }
  // These are 39 codes, so together with the strict ascent above, kKeys must have exactly 39
  // entries.
  const std::set<int> expected{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22,
                               23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 48, 49};
  std::set<int> codes;
  for (const auto& key : kKeys)
    codes.insert(key.code);
  EXPECT_EQ(codes, expected);
}

TEST(KeyLayout, CodesAreRowAndColumnExceptDigits) {
  for (const auto& key : kKeys) {
    // Digit keys fill columns 7 to 9 of rows 1 to 3, plus row 4 column 7, and their codes are the
    // digits themselves.
    const bool digitPlace = key.column >= 7 && key.column <= 9 && key.row <= 3;
    if (digitPlace || (key.row == 4 && key.column == 7)) {
      EXPECT_LE(key.code, 9) << key.legend;
    } else {
      // For example, index 24 sits at row 3 column 10 and has code 30, because column % 10 is 0.
      EXPECT_EQ(key.code, 10 * key.row + key.column % 10) << key.legend;
    }
  }
}

TEST(KeyLayout, RectanglesStandOnTheGrid) {
  struct Case {
    int index;
    Rect rect;
  };
  // Index 30 is 370 high, one row pitch of 230 plus a key's 140, so it spans rows 3 and 4.
  const Case cases[] = {
      {0, {1460, 1200, 185, 140}}, {10, {2165, 510, 185, 140}}, {11, {50, 510, 185, 140}},
      {30, {1225, 970, 185, 370}}, {32, {50, 1200, 185, 140}},  {38, {1930, 1200, 185, 140}},
      {24, {2165, 970, 185, 140}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kKeys[static_cast<std::size_t>(c.index)].rect(), c.rect) << "index " << c.index;
  for (const auto& key : kKeys) {
    const Rect r = key.rect();
    EXPECT_EQ(r.x, 50 + 235 * (key.column - 1));
    EXPECT_EQ(r.y, 510 + 230 * (key.row - 1));
    // Row 4 ends at 1200 + 140 = 1340, as does the tall key (970 + 370), so 1340 is the lowest
    // bottom any key may reach.
    EXPECT_TRUE(FaceLayout::kKeyboard.contains(r.x, r.y) && r.bottom() <= 1340) << key.legend;
  }
}

TEST(KeyLayout, HitTestingFindsKeysAndGaps) {
  // Row 3 ends at 1110 and row 4 starts at 1200, but index 30's tall rectangle covers the gap
  // between them.
  EXPECT_EQ(FaceLayout::KeyAt(1300, 1150), 30); // the gap inside ENTER's tall key
  EXPECT_EQ(FaceLayout::KeyAt(50, 510), 11);
  // (234, 649) is key 11's last pixel (50 + 185 - 1, 510 + 140 - 1), so rectangles include their
  // top-left corner and exclude their right and bottom edges.
  EXPECT_EQ(FaceLayout::KeyAt(234, 649), 11);
  EXPECT_EQ(FaceLayout::KeyAt(300, 1150), std::nullopt); // between rows 3 and 4
  // Column 1 ends at 235 and column 2 starts at 285.
  EXPECT_EQ(FaceLayout::KeyAt(250, 600), std::nullopt);  // between columns 1 and 2
  EXPECT_EQ(FaceLayout::KeyAt(600, 200), std::nullopt);  // the display frame
}

TEST(KeyLayout, DefaultCharactersAreTheFactoryKeyboardMap) {
  Settings_Vars::InitSettings();
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), kKeys.size());
  for (const auto& key : kKeys) {
    const auto found = Settings_Vars::keyEquiv.find(key.defaultChar);
    ASSERT_NE(found, Settings_Vars::keyEquiv.end()) << key.legend;
    // The sizes match and each key's character maps back to that key's own index, so the map holds
    // one entry per key and no others.
    EXPECT_EQ(found->second, key.index) << key.legend;
  }
}

TEST(KeyLayout, ClxAndDeleteDigitTradeLegends) {
  // Index 29 shows CLx with delete-digit off and the arrow with it on; index 24's g legend does
  // the opposite, and index 11 is unaffected.
  EXPECT_EQ(kKeys[29].shownLegend(false), "CLx");
  EXPECT_EQ(kKeys[29].shownLegend(true), "\u2190");
  EXPECT_EQ(kKeys[24].shownG(false), "\u2190");
  EXPECT_EQ(kKeys[24].shownG(true), "CLx");
  EXPECT_EQ(kKeys[11].shownLegend(true), "n");
}

} // namespace
