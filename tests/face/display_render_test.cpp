#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/glyph_folder.h"
#include "face/resources.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A glyph expected with its left edge at x: a cell (80 wide, from the top) or
// a separator (20 wide, from 92 down).
struct Placed {
  int x;
  std::string_view glyph;
};

struct Case {
  const char* name;
  std::string text;
  std::int64_t digits;
  std::vector<Placed> placed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

bool isSeparator(std::string_view glyph) { return glyph == "dpoint" || glyph == "dcoma"; }

class DspNumberCells : public ::testing::TestWithParam<Case> {};

TEST_P(DspNumberCells, EachCharacterLandsInItsCell) {
  const Case& c = GetParam();
  CalcContainer& face = PrepareFace(1.0);
  const GlyphFolder folder;
  Resources::SetResourceFolder(folder.path());
  Settings_Vars::nDigits = c.digits;
  face.DspNumber(c.text);
  const QImage pic = face.dspPic().toImage();
  ASSERT_EQ(pic.size(), QSize(static_cast<int>(100 * c.digits + 80), 138));
  for (const auto& [x, glyph] : c.placed) {
    // Probe the middle and both inner edges of the glyph's place.
    const int top = isSeparator(glyph) ? 92 : 0, width = isSeparator(glyph) ? 20 : 80;
    for (const int px : {x, x + width / 2, x + width - 1})
      EXPECT_EQ(pic.pixelColor(px, top + 10), GlyphFolder::colourOf(glyph)) << glyph << " at " << x << " probe " << px;
  }
}

const Case kCases[] = {
    {"running",
     "  RUNNIN9  ",
     10,
     {{0, "cBlank"},
      {80, "cBlank"},
      {180, "cru"},
      {280, "cuu"},
      {380, "cnu"},
      {480, "cnu"},
      {580, "ciu"},
      {680, "cnu"},
      {780, "d09"},
      {880, "cBlank"},
      {980, "cBlank"}}},
    {"sign_digits_point",
     "-12.50",
     10,
     {{0, "dminus"}, {80, "d01"}, {180, "d02"}, {260, "dpoint"}, {280, "d05"}, {380, "d00"}}},
    {"plus_is_a_blank_sign", "+0.00", 10, {{0, "cBlank"}, {80, "d00"}, {160, "dpoint"}, {180, "d00"}, {280, "d00"}}},
    {"digit_first_keeps_its_gap", "12", 10, {{0, "d01"}, {100, "d02"}}},
    {"grouping_and_exponent",
     "-1,234.5 E-03",
     10,
     {{0, "dminus"},
      {80, "d01"},
      {160, "dcoma"},
      {180, "d02"},
      {280, "d03"},
      {380, "d04"},
      {460, "dpoint"},
      {480, "d05"},
      {580, "cBlank"},
      {680, "cE"},
      {780, "dminus"},
      {880, "d00"},
      {980, "d03"}}},
    {"letters_by_exact_case",
     " ProrUe O",
     10,
     {{80, "cP"},
      {180, "crd"},
      {280, "cod"},
      {380, "crd"},
      {480, "cuu"},
      {580, "cBlank"},
      {680, "cBlank"},
      {780, "cBlank"}}},
    {"sixteen_digits_fill_the_picture", "-1234567890123456", 16, {{0, "dminus"}, {80, "d01"}, {1580, "d06"}}},
    {"ten_digits_fill_the_picture", " 1234567890", 10, {{0, "cBlank"}, {80, "d01"}, {980, "d00"}}},
};

INSTANTIATE_TEST_SUITE_P(Lines, DspNumberCells, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DspNumber, OverlongLinesAreCutAndALeadingSeparatorIsUnseen) {
  CalcContainer& face = PrepareFace(1.0);
  const GlyphFolder folder;
  Resources::SetResourceFolder(folder.path());
  face.DspNumber(".1234567890123");
  const QImage pic = face.dspPic().toImage();
  EXPECT_EQ(pic.width(), 1080);
  EXPECT_EQ(pic.pixelColor(10, 102), GlyphFolder::colourOf("d01"));  // the point at -20..0 left nothing
  EXPECT_EQ(pic.pixelColor(1079, 10), GlyphFolder::colourOf("d01")); // the eleventh digit, cut at its edge
}

TEST(DspNumber, GeneratedGlyphsLightTheirSegments) {
  CalcContainer& face = PrepareFace(1.0);
  face.DspNumber("-8.1 ");
  const QImage pic = face.dspPic().toImage();
  auto lit = [&](int x, int y) { return pic.pixelColor(x, y).alpha() > 200; };
  EXPECT_TRUE(lit(40, 60));   // minus: middle bar
  EXPECT_FALSE(lit(40, 12));  // minus: no top bar
  EXPECT_TRUE(lit(120, 12));  // 8: top bar
  EXPECT_TRUE(lit(120, 60));  // 8: middle bar
  EXPECT_TRUE(lit(120, 108)); // 8: bottom bar
  EXPECT_TRUE(lit(170, 108)); // point: low in the gap after the 8
  EXPECT_FALSE(lit(170, 60));
  EXPECT_TRUE(lit(242, 30));  // 1: right side
  EXPECT_FALSE(lit(200, 30)); // 1: no left side
  EXPECT_FALSE(lit(320, 60)); // blank cell
}

// "  RUNNIN9  ": the R is no A (its lower right is a leg of its own) and the
// I stands in the middle of its cell, so the letters stand evenly apart.
TEST(DspNumber, TheRunningIndicatorReadsAsAWord) {
  CalcContainer& face = PrepareFace(1.0);
  face.DspNumber("  RUNNIN9  ");
  const QImage pic = face.dspPic().toImage();
  auto lit = [&](int x, int y) { return pic.pixelColor(x, y).alpha() > 200; };
  constexpr int r = 180, i = 580;
  EXPECT_TRUE(lit(r + 40, 12) && lit(r + 62, 30) && lit(r + 17, 30) && lit(r + 40, 60)); // the upper loop
  EXPECT_FALSE(lit(r + 63, 80));                                                         // no lower right side
  EXPECT_TRUE(lit(r + 58, 100));                                                         // the leg
  EXPECT_TRUE(lit(i + 40, 30) && lit(i + 40, 90));                                       // the I's stroke in the middle
  EXPECT_FALSE(lit(i + 17, 30) || lit(i + 17, 90));
  // Ink from the first to the last letter: each gap between two letters alike.
  std::vector<int> gaps;
  int previousRight = -1;
  for (int cell = r; cell <= 780; cell += 100) {
    int left = cell + 80, right = cell;
    for (int x = cell; x < cell + 80; ++x)
      for (int y = 0; y < 120; ++y)
        if (lit(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    if (previousRight >= 0)
      gaps.push_back(left - previousRight);
    previousRight = right;
  }
  const auto [narrowest, widest] = std::minmax_element(gaps.begin(), gaps.end());
  EXPECT_LE(*widest - *narrowest, 4) << "gaps from " << *narrowest << " to " << *widest;
}

TEST(DspNumber, TheDisplayShowsThePictureOverTheLcdColour) {
  CalcContainer& face = PrepareFace(1.0);
  face.DspNumber(" 8");
  const QImage shown = face.Display().grab().toImage();
  const auto& lcd = Global_Variables::dspColor;
  EXPECT_EQ(shown.pixelColor(40, 40), QColor(lcd.r, lcd.g, lcd.b)); // the blank sign cell
  // The 8's middle bar, at picture (120, 60), stretched by 1160/1080 and 160/138.
  EXPECT_LT(shown.pixelColor(129, 70).lightness(), 80);
}

} // namespace
