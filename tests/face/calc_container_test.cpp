/*
 * Tests the face that PrepareFace(scale) builds. Each control's geometry is its design rectangle
 * times the scale, every product truncated toward zero. Label fonts show at 46 times the scale
 * while FontSize keeps 46. The display width follows nDigits. Other tests check the order of the
 * children, the key codes, the timer periods, and that scaling down and up again restores every
 * control.
 */
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"

#include <gtest/gtest.h>

#include <QRect>

namespace {

// Truncates the product computed in double, e.g. 1160 × 0.25 = 290 and 46 × 0.3 = 13.8 → 13.
int scaled(std::int64_t v, double s) { return static_cast<int>(static_cast<double>(v) * s); }

QRect scaledRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, double s) {
  return QRect(scaled(x, s), scaled(y, s), scaled(w, s), scaled(h, s));
}

class FaceGeometry : public ::testing::TestWithParam<double> {};

TEST_P(FaceGeometry, EveryControlIsItsDesignRectangleTimesTheScale) {
  const double s = GetParam();
  CalcContainer& face = PrepareFace(s);
  EXPECT_EQ(face.backFrame().geometry(), QRect(0, 0, scaled(2400, s), scaled(440, s)));
  EXPECT_EQ(face.Display().geometry(), scaledRect(90, 120, 1160, 160, s));
  EXPECT_EQ(face.imgUndo().geometry(), scaledRect(90, 295, 90, 50, s));
  EXPECT_EQ(face.kbdNormal().geometry(), scaledRect(0, 440, 2400, 960, s));
  const struct {
    custLBL& label;
    QRect design;
  } labels[] = {
      {face.lblSequence(), {860, 295, 160, 50}}, {face.lblRPN(), {190, 295, 140, 50}},
      {face.lblPrgm(), {1090, 295, 160, 50}},    {face.lblPending(), {460, 295, 70, 50}},
      {face.lblOdd(), {1020, 295, 70, 50}},      {face.lblMDY(), {700, 295, 160, 50}},
      {face.lblG(), {380, 295, 70, 50}},         {face.lblF(), {320, 295, 70, 50}},
      {face.lblBeg(), {530, 295, 160, 50}},
  };
  for (const auto& [label, d] : labels) {
    // The label's objectName names the failing label.
    EXPECT_EQ(label.geometry(), scaledRect(d.x(), d.y(), d.width(), d.height(), s)) << label.objectName().toStdString();
    EXPECT_FLOAT_EQ(label.shownFontSize(), static_cast<float>(46.0 * s));
    EXPECT_EQ(label.FontSize, 46.0F);
  }
  for (int i = 0; i < 39; ++i) {
    const KbdKeyMaster& key = *face.Key(i);
    // Each key keeps its design rectangle in oX, oY, oW, oH, which the expected geometry is
    // computed from.
    EXPECT_EQ(key.geometry(), scaledRect(key.oX, key.oY, key.oW, key.oH, s)) << "key " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, FaceGeometry, ::testing::Values(1.0, 0.5, 0.25));

TEST(FaceScaling, QuarterScaleValues) {
  CalcContainer& face = PrepareFace(0.25);
  // 2400 × 0.25 = 600 and 440 × 0.25 = 110.
  EXPECT_EQ(face.backFrame().size(), QSize(600, 110));
  EXPECT_EQ(face.Display().geometry(), QRect(22, 30, 290, 40));
  EXPECT_EQ(face.Key(11)->size(), QSize(46, 35));
  // Key 30 is ENTER, as tall as two rows of keys.
  EXPECT_EQ(face.Key(30)->size(), QSize(46, 92));
  EXPECT_FLOAT_EQ(face.lblF().shownFontSize(), 11.5F);
}

TEST(FaceScaling, ProductsAreTruncatedInDoublePrecision) {
  // Both sums read as 0.35 but land on different doubles: 700 × (0.3 + 0.05) comes out just below
  // 245 and truncates to 244, while 700 × (0.4 − 0.05) reaches 245.
  CalcContainer& face = PrepareFace(0.3 + 0.05);
  EXPECT_EQ(face.lblMDY().x(), 244);
  // The keyboard ends where the face does, at 489, not at 154 + 336.
  EXPECT_EQ(face.kbdNormal().geometry(), QRect(0, 154, 840, 335));
  PrepareFace(0.4 - 0.05);
  EXPECT_EQ(face.lblMDY().x(), 245);
  PrepareFace(0.3);
  EXPECT_EQ(face.Key(11)->size(), QSize(55, 42));
  // 46 × 0.3 = 13.8.
  EXPECT_FLOAT_EQ(face.lblG().shownFontSize(), 13.8F);
}

TEST(FaceScaling, ScalingDownAndUpRestoresEveryControl) {
  CalcContainer& face = PrepareFace(1.0);
  PrepareFace(0.25);
  PrepareFace(1.0);
  // After 1.0, 0.25 and 1.0 again every key is exactly its design rectangle, so the truncation at
  // 0.25 does not carry over.
  for (int i = 0; i < 39; ++i)
    EXPECT_EQ(face.Key(i)->geometry(), QRect(face.Key(i)->oX, face.Key(i)->oY, face.Key(i)->oW, face.Key(i)->oH));
  EXPECT_EQ(face.lblBeg().geometry(), QRect(530, 295, 160, 50));
}

TEST(FaceScaling, DisplayWidthFollowsTheDigitCount) {
  struct Case {
    double scale;
    std::int64_t digits;
    int width;
  };
  // At scale 1, 10 digits give 1160 and 16 give 1760, so each extra digit adds 100 design units
  // before scaling, e.g. 1760 × 0.3 = 528.
  const Case cases[] = {{0.3, 10, 348}, {0.3, 16, 528}, {0.35, 12, 475}, {1.0, 16, 1760}, {1.0, 10, 1160}};
  for (const auto& c : cases) {
    CalcContainer& face = PrepareFace(c.scale);
    Settings_Vars::nDigits = c.digits;
    face.UpdateLayout();
    EXPECT_EQ(face.Display().width(), c.width) << c.scale << " " << c.digits;
    Settings_Vars::nDigits = 10;
    face.DspNumber(" 0.00"); // a change of the digit count reaches the face through a new rendering
    EXPECT_EQ(face.Display().width(), scaled(1160, c.scale));
  }
}

TEST(FaceControls, OneFaceWithItsControlsInCreationOrder) {
  CalcContainer& face = PrepareFace(1.0);
  // getInstance returns the face PrepareFace gave.
  EXPECT_EQ(CalcContainer::getInstance(), &face);
  const QObjectList& top = face.children();
  ASSERT_GE(top.size(), 41);
  // Top-level children come in creation order: the back frame, the keyboard, then keys 0 to 38.
  EXPECT_EQ(top[0], &face.backFrame());
  EXPECT_EQ(top[1], &face.kbdNormal());
  for (int i = 0; i < 39; ++i)
    EXPECT_EQ(top[2 + i], face.Key(i));
  const QObjectList& frame = face.backFrame().children();
  // The frame holds 11 children: the undo image first, the display last and the labels between
  // them.
  ASSERT_EQ(frame.size(), 11);
  EXPECT_EQ(frame[0], &face.imgUndo());
  EXPECT_EQ(frame[1], &face.lblSequence());
  EXPECT_EQ(frame[9], &face.lblBeg());
  EXPECT_EQ(frame[10], &face.Display());
  EXPECT_FALSE(face.imgUndo().isEnabled());
  // Key indexes outside 0 to 38 give nullptr.
  EXPECT_EQ(face.Key(39), nullptr);
  EXPECT_EQ(face.Key(-1), nullptr);
}

TEST(FaceControls, KeysCarryTheirCodesAndStartReleased) {
  CalcContainer& face = PrepareFace(1.0);
  // Pairs of key index and key code.
  const std::pair<int, std::int64_t> codes[] = {{16, 16}, {17, 20}, {24, 30}, {30, 36},
                                                {31, 40}, {32, 41}, {37, 48}, {38, 49}};
  for (const auto& [index, code] : codes)
    EXPECT_EQ(face.Key(index)->Code, code);
  for (int i = 0; i < 39; ++i)
    EXPECT_FALSE(face.Key(i)->down);
  EXPECT_EQ(face.Key(30)->accessibleName(), "ENTER");
}

TEST(FaceControls, TimersAreIdleWithTheirPeriods) {
  CalcContainer& face = PrepareFace(1.0);
  EXPECT_FALSE(face.PSETimer().isActive());
  EXPECT_FALSE(face.RSTimer().isActive());
  // Periods in milliseconds.
  EXPECT_EQ(face.PSETimer().interval(), 2000);
  EXPECT_EQ(face.RSTimer().interval(), 100);
}

} // namespace
