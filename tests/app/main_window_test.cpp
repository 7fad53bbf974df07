#include "app/main_window.h"

#include "app/main_layout.h"
#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "support/key_press.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
  double scale;
  bool tape, memory;
  QSize window;
  QRect tapeRect, memoryRect;
};

class MainLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MainLayoutTest, PlacesThePanelsAroundTheFace) {
  const LayoutCase& c = GetParam();
  const auto g = MainLayout::Compute(c.scale, c.tape, c.memory);
  EXPECT_EQ(g.window, c.window);
  if (c.tape) {
    EXPECT_EQ(g.tape, c.tapeRect);
  }
  if (c.memory) {
    EXPECT_EQ(g.memory, c.memoryRect);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, MainLayoutTest,
    ::testing::Values(LayoutCase{0.3, false, false, {720, 420}, {}, {}},
                      LayoutCase{0.3, true, true, {970, 720}, {720, 0, 250, 720}, {0, 420, 720, 300}},
                      LayoutCase{0.3, true, false, {970, 420}, {720, 0, 250, 420}, {}},
                      LayoutCase{0.3, false, true, {720, 720}, {}, {0, 420, 720, 300}},
                      LayoutCase{0.25, true, true, {850, 650}, {600, 0, 250, 350}, {0, 350, 850, 300}},
                      // 1400 x 0.35 lies just below 490: sizes are truncated.
                      LayoutCase{0.35, false, false, {840, 489}, {}, {}},
                      LayoutCase{0.1, false, false, {600, 340}, {}, {}},
                      LayoutCase{1e300, false, false, {100000, 100000}, {}, {}}));

struct ResizeCase {
  QSize given;
  double scale;
};

class UserResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(UserResizeTest, TheScaleFollowsTheWidthOrTheHeight) {
  EXPECT_DOUBLE_EQ(MainLayout::ScaleForUserSize(GetParam().given), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UserResizeTest,
                         ::testing::Values(ResizeCase{{1200, 700}, 0.5},           // exactly 12 : 7, height rule
                                           ResizeCase{{1000, 700}, 1000.0 / 2400}, // narrower: width rule
                                           ResizeCase{{1400, 600}, 600.0 / 1400},  // wider: height rule
                                           ResizeCase{{3000, 1500}, 1.0},          // clamped
                                           ResizeCase{{100, 50}, 0.25}, ResizeCase{{600, 0}, 0.25}));

// Truncated toward zero, also left of the main screen.
TEST(MainLayoutCentre, CountsTheScreenOriginOnce) {
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(0, 0, 800, 600), QSize(720, 420)), QPoint(40, 90));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(100, 50, 1920, 1000), QSize(720, 420)), QPoint(700, 340));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(-1920, 0, 1920, 1080), QSize(721, 421)), QPoint(-1320, 329));
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    Global_Variables::bWinTape = Global_Variables::bWinMem = false;
  }
  void TearDown() override {
    delete MainWindow::getInstance();
    Global_Variables::bWinTape = Global_Variables::bWinMem = false;
    Global_Variables::scrScale = 0.3;
  }
  MainWindow& openAt(double scale) {
    Global_Variables::scrScale = scale;
    MainWindow& window = *MainWindow::getInstance();
    window.Event_Open();
    window.show();
    return window;
  }
};

TEST_F(MainWindowTest, OpeningClampsTheScaleAndSizesTheFace) {
  for (const auto& [stored, scale, size] :
       {std::tuple{1.5, 1.0, QSize(2400, 1400)}, std::tuple{0.1, 0.25, QSize(600, 350)},
        std::tuple{0.3, 0.3, QSize(720, 420)}}) {
    MainWindow& window = openAt(stored);
    EXPECT_EQ(Global_Variables::scrScale, scale);
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(CalcContainer::getInstance()->size(), size);
  }
}

TEST_F(MainWindowTest, AUserResizeSetsTheScaleAndTheLayoutsOwnSizeDoesNotFeedBack) {
  MainWindow& window = openAt(0.3);
  window.Event_Resizing(QSize(1000, 700));
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 1000.0 / 2400);
  EXPECT_EQ(window.size(), QSize(1000, 583));

  // The size the layout just gave the window comes back as a resize event: nothing changes.
  QResizeEvent own(window.size(), QSize(720, 420));
  QCoreApplication::sendEvent(&window, &own);
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 1000.0 / 2400);
  EXPECT_EQ(window.size(), QSize(1000, 583));

  // A size the user drags to goes through the rule.
  QResizeEvent dragged(QSize(1200, 700), window.size());
  QCoreApplication::sendEvent(&window, &dragged);
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 0.5);
  EXPECT_EQ(window.size(), QSize(1200, 700));
}

TEST_F(MainWindowTest, APanelFlagReservesNoRoomUntilThePanelExists) {
  Global_Variables::bWinTape = Global_Variables::bWinMem = true;
  MainWindow& window = openAt(0.3);
  EXPECT_EQ(window.size(), QSize(720, 420));

  auto* tape = new QWidget;
  window.embedTape(tape);
  EXPECT_EQ(window.size(), QSize(970, 420));
  EXPECT_EQ(tape->geometry(), QRect(720, 0, 250, 420));
  EXPECT_TRUE(tape->isVisible());

  Global_Variables::bWinTape = false;
  window.UpdateLayout();
  EXPECT_EQ(window.size(), QSize(720, 420));
  EXPECT_FALSE(tape->isVisible());
}

} // namespace
