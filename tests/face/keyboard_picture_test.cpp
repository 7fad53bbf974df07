/*
 * Checks which keyboard picture is chosen for the key prefix, the highlight setting and the
 * delete-digit setting, and that the canvas and the key widgets draw it. Each row of kCases is
 * written by set() into the globals Calculator::keyPrefix and Settings_Vars before KeyboardPicture
 * is called or a widget is grabbed. Further tests check key cut-outs at several scales, the
 * darkening of a held key, and that a canvas repaint alone refreshes the keys.
 */
#include "engine/calculator_state.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/keyboard_picture.h"
#include "face/resources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>

namespace {

using Getter = const Picture& (*)();

// canvas is the picture expected from KeyboardPicture(false) and on kbdNormal, and key is the one
// expected from KeyboardPicture(true) and on the key widgets. With highlight on, "42" chooses F on
// both, while "43" chooses G for keys and N for the canvas. Combined prefixes and the empty prefix
// fall back to N, and the delete-digit setting picks the Kx D pictures over the Kx C ones.
struct PictureCase {
  const char* prefix;
  bool highlight, deleteDigit;
  Getter canvas, key;
};

// The keyboard canvas never shows the g legends lit: they are printed on the keys.
const PictureCase kCases[] = {
    {"42", true, false, &Resources::KxCxF, &Resources::KxCxF},
    {"42", true, true, &Resources::KxDxF, &Resources::KxDxF},
    {"43", true, false, &Resources::KxCxN, &Resources::KxCxG},
    {"43", true, true, &Resources::KxDxN, &Resources::KxDxG},
    {"", true, false, &Resources::KxCxN, &Resources::KxCxN},
    {"45|43", true, true, &Resources::KxDxN, &Resources::KxDxN},
    {"43|33", true, false, &Resources::KxCxN, &Resources::KxCxN},
    {"42|32", true, false, &Resources::KxCxN, &Resources::KxCxN},
    {"42", false, false, &Resources::KxCxN, &Resources::KxCxN},
    {"43", false, true, &Resources::KxDxN, &Resources::KxDxN},
};

// The globals keep these values after the test ends, since nothing here restores them.
void set(const PictureCase& c) {
  Calculator::keyPrefix = c.prefix;
  Settings_Vars::bHilight = c.highlight;
  Settings_Vars::bDelDigit = c.deleteDigit;
}

std::string describe(const PictureCase& c) {
  return std::string("prefix '") + c.prefix + "' highlight " + (c.highlight ? "on" : "off") + " delete-digit " +
         (c.deleteDigit ? "on" : "off");
}

TEST(KeyboardPicture, FollowsThePrefixTheHighlightAndTheClxSetting) {
  PrepareFace(1.0);
  for (const auto& c : kCases) {
    set(c);
    // Equal cache keys show that the very picture named in the row was returned, not merely one
    // that looks the same.
    EXPECT_EQ(KeyboardPicture(false).cacheKey(), c.canvas().cacheKey()) << describe(c);
    EXPECT_EQ(KeyboardPicture(true).cacheKey(), c.key().cacheKey()) << describe(c);
  }
  // The six pictures are distinct, so the choice is visible.
  EXPECT_NE(Resources::KxCxN().pixmap().toImage(), Resources::KxDxN().pixmap().toImage());
  // Without these differences, a wrong choice of picture could still pass the comparisons above.
  EXPECT_NE(Resources::KxCxF().pixmap().toImage(), Resources::KxCxG().pixmap().toImage());
}

TEST(KeyboardPicture, CanvasAndKeysDrawTheChosenPicture) {
  CalcContainer& face = PrepareFace(1.0);
  // The source rectangles are the layout rectangles moved up by 440, because the picture's origin
  // is the keyboard's top. For example, ENTER at y 970 is at 530 in the picture.
  const std::pair<int, QRect> keys[] = {{30, QRect(1225, 530, 185, 370)}, // ENTER
                                        {0, QRect(1460, 760, 185, 140)},  // 0
                                        {11, QRect(50, 70, 185, 140)}};   // n
  for (const auto& c : kCases) {
    set(c);
    // Converting both images to RGB32 lets the equality compare colour alone, whatever format grab
    // and the picture produce.
    const QImage canvas = face.kbdNormal().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(canvas, c.canvas().pixmap().toImage().convertToFormat(QImage::Format_RGB32)) << describe(c);
    for (const auto& [index, source] : keys) {
      const QImage key = face.Key(index)->grab().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(key, c.key().pixmap().copy(source).toImage().convertToFormat(QImage::Format_RGB32))
          << "key " << index << ", " << describe(c);
    }
  }
}

TEST(KeyboardPicture, AQuarterScaleKeyShowsItsWholeCutOut) {
  CalcContainer& face = PrepareFace(0.25);
  KbdKeyMaster& zero = *face.Key(0);
  // 185 × 0.25 = 46.25 and 140 × 0.25 = 35, so the key is 46 by 35 pixels.
  ASSERT_EQ(zero.size(), QSize(46, 35));
  const QImage shown = zero.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage expected = Resources::KxCxN()
                              .pixmap()
                              .copy(1460, 760, 185, 140)
                              .scaled(46, 35, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
  // Smooth scaling may differ by a unit here and there; a wrong cut-out differs by far more.
  long long difference = 0;
  for (int y = 0; y < 35; ++y)
    for (int x = 0; x < 46; ++x)
      difference += std::abs(qGray(shown.pixel(x, y)) - qGray(expected.pixel(x, y)));
  // The mean grey difference per pixel must stay below 3.
  EXPECT_LT(difference / (46 * 35), 3);
}

// A key is cut from the keyboard picture scaled once to the canvas, so at
// any scale it shows exactly the keyboard beneath it: no seam at its edges.
TEST(KeyboardPicture, AKeyShowsExactlyTheKeyboardBeneathIt) {
  // At these scales 185 and 140 do not scale to whole pixels, for example 185 × 0.35 = 64.75.
  for (const double scale : {0.25, 0.35, 0.618, 0.95}) {
    CalcContainer& face = PrepareFace(scale);
    const QImage canvas = face.kbdNormal().grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const int index : {0, 11, 30, 38}) {
      KbdKeyMaster& key = *face.Key(index);
      // Key geometry is in the face's coordinates, so subtracting the canvas position gives the
      // key's area within the canvas image.
      const QRect beneath = key.geometry().translated(-face.kbdNormal().pos());
      EXPECT_EQ(key.grab().toImage().convertToFormat(QImage::Format_RGB32), canvas.copy(beneath))
          << "key " << index << " at " << scale;
    }
  }
}

TEST(KeyboardPicture, AHeldKeyIsDarkenedWithRoundedCorners) {
  CalcContainer& face = PrepareFace(1.0);
  KbdKeyMaster& enter = *face.Key(30);
  const QImage released = enter.grab().toImage();
  // The flag is set directly and cleared again at once, so later grabs see a released key.
  enter.down = true;
  const QImage held = enter.grab().toImage();
  enter.down = false;
  const auto darkened = [&](int x, int y) { return qGray(held.pixel(x, y)) < qGray(released.pixel(x, y)); };
  EXPECT_TRUE(darkened(92, 185)) << "the middle";
  EXPECT_TRUE(darkened(92, 2)) << "the top edge";
  EXPECT_EQ(held.pixel(0, 0), released.pixel(0, 0)) << "the corner stays outside the rounded overlay";
  // Black at an opacity of 55 of 255 over the picture.
  const QColor before = released.pixelColor(92, 185), after = held.pixelColor(92, 185);
  // Black at 55 of 255 keeps 200/255 of each channel, for example a red of 255 becomes 200, within
  // 2 either way.
  EXPECT_NEAR(after.red(), before.red() * 200 / 255, 2);
}

} // namespace

// Unlike the tests above, this one shows the real window and grabs it from the screen.
TEST(KeyboardPicture, RepaintingTheCanvasAloneBringsEveryKeyUpToDate) {
  CalcContainer& face = PrepareFace(1.0);
  const QRect enter(1225, 970, 185, 370);
  const auto shownKey = [&] {
    // processEvents lets pending paint events run before the grab.
    QCoreApplication::processEvents();
    return face.screen()->grabWindow(face.winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(enter);
  };
  const auto keyIn = [&](const Picture& picture) {
    return picture.pixmap().copy(enter.translated(0, -440)).toImage().convertToFormat(QImage::Format_RGB32);
  };
  face.show();
  ASSERT_EQ(shownKey(), keyIn(Resources::KxCxN()));
  Calculator::keyPrefix = "43";
  // Changing the prefix alone triggers no paint, so the screen still shows the N picture.
  EXPECT_EQ(shownKey(), keyIn(Resources::KxCxN())) << "nothing asked for a repaint yet";
  // A single update() on the canvas is enough for the ENTER key's area to show the G picture.
  face.kbdNormal().update();
  EXPECT_EQ(shownKey(), keyIn(Resources::KxCxG()));
  face.hide();
}
