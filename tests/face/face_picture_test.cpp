/*
 * Renders the whole face and probes pixels at design coordinates, scaled to the chosen size. It
 * checks that a keyed number reaches the LCD at each scale, that f and g prefixes light their
 * legends, that a held key is darkened and that switching off leaves only the frame over the dim
 * colour.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Design coordinates are those at scale 1.0; they are multiplied by the scale and truncated, so
// (326, 189) at 0.5 probes (163, 94).
QColor at(const QImage& image, int designX, int designY, double scale) {
  return image.pixelColor(static_cast<int>(designX * scale), static_cast<int>(designY * scale));
}

TEST(FacePicture, KeyedNumberShowsOnTheLcdAtEveryScale) {
  for (const double scale : {1.0, 0.5, 0.25}) {
    CalcContainer& face = PrepareFace(scale);
    // Key code 48 keys the decimal point between the digits, as the expected " 12.34" shows.
    for (const char* line : {"1", "2", "48", "3", "4"})
      ASSERT_TRUE(PressLine(line));
    face.UpdateDisplay();
    EXPECT_EQ(Calculator::dspLine.substr(0, 6), " 12.34");
    const QImage shown = RenderFace(face);
    const auto& lcd = Global_Variables::dspColor;
    // Display (90, 120) holds the picture stretched 1160/1080 x 160/138. The
    // 2's middle bar sits at picture (220, 60); the blank sign cell at (40, 60).
    const int barX = 90 + 220 * 1160 / 1080, barY = 120 + 60 * 160 / 138;
    // With integer division barX = 90 + 236 = 326 and barY = 120 + 69 = 189.
    EXPECT_LT(at(shown, barX, barY, scale).lightness(), 110) << scale;
    EXPECT_EQ(at(shown, 90 + 40, 120 + 70, scale), QColor(lcd.r, lcd.g, lcd.b)) << scale;
  }
}

TEST(FacePicture, PendingPrefixesLightTheirLegends) {
  CalcContainer& face = PrepareFace(1.0);
  const QImage plain = RenderFace(face);
  Calculator::keyPrefix = "42";
  // No UpdateDisplay call comes between the prefix change and the render, so the legend highlight
  // follows keyPrefix when the face paints.
  const QImage f = RenderFace(face);
  Calculator::keyPrefix = "43";
  const QImage g = RenderFace(face);
  // AMORT above n (key 11 at 50, 510) and 12x on its front.
  const QPoint fLegend(50 + 92, 510 - 30), gLegend(50 + 92, 510 + 140 - 20);
  EXPECT_NE(plain.pixelColor(fLegend), f.pixelColor(fLegend));
  EXPECT_EQ(plain.pixelColor(fLegend), g.pixelColor(fLegend));
  EXPECT_NE(plain.pixelColor(gLegend), g.pixelColor(gLegend));
  Settings_Vars::bHilight = false;
  // keyPrefix is still "43", so an identical image shows that bHilight alone turns the highlight
  // off.
  EXPECT_EQ(RenderFace(face), plain);
}

TEST(FacePicture, AHeldKeyIsDarkened) {
  CalcContainer& face = PrepareFace(1.0);
  // A point on key 0, the key that kbdDown(0) holds.
  const QPoint onKey(1460 + 20, 1200 + 70);
  const int before = RenderFace(face).pixelColor(onKey).lightness();
  face.kbdDown(0);
  EXPECT_LT(RenderFace(face).pixelColor(onKey).lightness(), before);
  face.kbdUp(0);
  // The release must restore the key's exact lightness, not just brighten it.
  EXPECT_EQ(RenderFace(face).pixelColor(onKey).lightness(), before);
}

TEST(FacePicture, SwitchedOffShowsOnlyTheFrameOverTheDimColour) {
  CalcContainer& face = PrepareFace(1.0);
  Global_Variables::bOFF = true;
  face.UpdateDisplay();
  EXPECT_FALSE(face.Display().isVisibleTo(&face));
  EXPECT_FALSE(face.lblRPN().isVisibleTo(&face));
  EXPECT_EQ(RenderFace(face).pixelColor(140, 200), QColor(105, 115, 90));
  Global_Variables::bOFF = false;
  face.UpdateDisplay();
  EXPECT_TRUE(face.lblRPN().isVisibleTo(&face));
}

} // namespace
