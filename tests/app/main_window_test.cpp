#include "app/main_window.h"

#include "app/main_layout.h"
#include "app_test_support.h"
#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "support/key_press.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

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

struct FitCase {
  const char* name;
  QRect available;
  bool tape, memory;
  double scale;
  friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class FittingScaleTest : public ::testing::TestWithParam<FitCase> {};

// The window with its panels, its menu bar (19 high) and a frame of 1, 20,
// 1 and 5 fits the available area.
TEST_P(FittingScaleTest, LeavesRoomForThePanelsTheMenuBarAndTheFrame) {
  const FitCase& c = GetParam();
  EXPECT_DOUBLE_EQ(MainLayout::LargestFittingScale(c.available, QMargins(1, 20, 1, 5), 19, c.tape, c.memory), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittingScaleTest,
                         ::testing::Values(FitCase{"face_wide_screen", {0, 0, 1920, 1200}, false, false, 1918.0 / 2400},
                                           FitCase{"both_panels", {0, 0, 1920, 1200}, true, true, 856.0 / 1400},
                                           FitCase{
                                               "tape_on_narrow_screen", {0, 0, 1280, 1024}, true, false, 1028.0 / 2400},
                                           FitCase{"never_above_full_size", {0, 0, 5000, 3000}, true, true, 1.0},
                                           FitCase{"never_below_the_smallest", {0, 0, 640, 480}, true, true, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the frame goes to lie inside the area; the title bar wins when it cannot.
TEST(MainLayoutInside, MovesTheFrameOntoTheAreaTitleBarFirst) {
  const QRect area(0, 0, 1600, 1000);
  EXPECT_EQ(MainLayout::InsideOrigin(QRect(100, 50, 800, 600), area), QPoint(100, 50));
  EXPECT_EQ(MainLayout::InsideOrigin(QRect(-239, -89, 800, 600), area), QPoint(0, 0));
  EXPECT_EQ(MainLayout::InsideOrigin(QRect(1200, 700, 800, 600), area), QPoint(800, 400));
  EXPECT_EQ(MainLayout::InsideOrigin(QRect(300, 300, 2000, 1200), area), QPoint(0, 0));
}

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    Global_Variables::bWinTape = Global_Variables::bWinMem = false;
  }
  MainWindow& openAt(double scale) {
    Global_Variables::scrScale = scale;
    MainWindow& window = *MainWindow::getInstance();
    window.Event_Open();
    window.show();
    return window;
  }
  // Both panels shown, as plain widgets that the window takes over.
  MainWindow& openWithPanelsAt(double scale) {
    Global_Variables::bWinTape = Global_Variables::bWinMem = true;
    MainWindow& window = *MainWindow::getInstance();
    window.embedTape(new QWidget);
    window.embedMemory(new QWidget, [] {});
    return openAt(scale);
  }
  static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
  }
  // The scale that fits the screen with the window's frame and menu bar as they are now.
  static double fittingScale(const MainWindow& window) {
    const int chrome = window.size().height() - window.centralWidget()->height();
    return MainLayout::LargestFittingScale(available(), frameOf(window), chrome, true, true);
  }
  // The window has the layout's size for its scale, and lies on the screen.
  static bool laidOutOnScreen(const MainWindow& window) {
    const QSize layout = MainLayout::Compute(Global_Variables::scrScale, true, true).window;
    return !window.isMaximized() && window.centralWidget()->size() == layout &&
           available().contains(window.frameGeometry());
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

  // The size the layout just gave the window comes back from the window system: nothing changes.
  QResizeEvent own(window.size(), QSize(720, 420));
  QCoreApplication::sendEvent(window.windowHandle(), &own);
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 1000.0 / 2400);
  EXPECT_EQ(window.size(), QSize(1000, 583));

  // A size the user drags to goes through the rule.
  QResizeEvent dragged(QSize(1200, 700), window.size());
  QCoreApplication::sendEvent(window.windowHandle(), &dragged);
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

// A stored scale too large for the screen opens at one that fits, the
// frame included, with the whole window on the screen.
TEST_F(MainWindowTest, AScaleTooLargeForTheScreenOpensAtOneThatFits) {
  MainWindow& window = openWithPanelsAt(1.0);
  EXPECT_LT(Global_Variables::scrScale, 1.0);
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
  EXPECT_LE(Global_Variables::scrScale, fittingScale(window));
}

// The size commands run the layout: a scale beyond the screen is brought down to what fits.
TEST_F(MainWindowTest, TheLayoutNeverTakesAScaleBeyondTheScreen) {
  MainWindow& window = openWithPanelsAt(0.3);
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
  Global_Variables::scrScale = 1.0; // as Increase Size leaves it
  window.UpdateLayout();
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, fittingScale(window));
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
}

// Maximising is answered with the largest scale that fits, the window placed on the screen.
TEST_F(MainWindowTest, MaximisingGivesTheLargestScaleThatFits) {
  MainWindow& window = openWithPanelsAt(0.3);
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
  window.showMaximized();
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale > 0.3; }));
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, fittingScale(window));
}

// Once the user lets go, the window takes the layout's size for the new
// scale and lies on the screen, though the drag took it past the edge.
TEST_F(MainWindowTest, AResizeEndsWithTheLayoutsSizeOnTheScreen) {
  MainWindow& window = openWithPanelsAt(0.25);
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
  const QRect area = available();
  window.move(area.right() - window.frameGeometry().width() + 1, area.bottom() - window.frameGeometry().height() + 1);
  const QSize dragged = window.size() + QSize(230, 0);
  QResizeEvent drag(dragged, window.size()); // the size the window system reports while the user drags
  QCoreApplication::sendEvent(window.windowHandle(), &drag);
  ASSERT_GT(Global_Variables::scrScale, 0.25);
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, dragged.width() / 2400.0);
}

} // namespace
