#include "app/main_window.h"

#include "app/app.h"
#include "app/main_layout.h"
#include "app/main_menu_bar.h"
#include "app_test_support.h"
#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/resources.h"
#include "support/key_press.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// Whether the parts cover the whole, each pixel once.
bool tiles(const QRect& whole, const std::vector<QRect>& parts) {
  qint64 area = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!whole.contains(parts[i]))
      return false;
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      if (parts[i].intersects(parts[j]))
        return false;
    area += qint64(parts[i].width()) * parts[i].height();
  }
  return area == qint64(whole.width()) * whole.height();
}

// Every scale a drag or a View size can give (a dragged width or height in
// whole pixels, beside or above the panels; the View sizes and their steps),
// with every panel and a memory strip cut short on a low screen: the face's
// frame and keyboard, the tape and the memory strip fill the window to its
// last row and column, with no band of the window's own background.
TEST(MainLayoutTiling, ThePartsFillTheWindowAtEveryScale) {
  std::vector<double> scales;
  for (int width = 600; width <= 2400; ++width)
    scales.push_back(width / 2400.0);
  for (int height = 350; height <= 1400; ++height)
    scales.push_back(height / 1400.0);
  for (double view : {0.25, 0.4, 0.5, 1.0})
    for (int steps = -15; steps <= 15; ++steps)
      scales.push_back(MainLayout::ClampScale(view + steps * 0.05));
  CalcContainer& face = PrepareFace(0.25);
  for (const double scale : scales) {
    Global_Variables::scrScale = scale;
    face.UpdateLayout();
    const QRect faceRect(QPoint(0, 0), MainLayout::FaceSize(scale));
    ASSERT_TRUE(tiles(faceRect, {face.backFrame().geometry(), face.kbdNormal().geometry()}))
        << scale << ": the face " << faceRect.height() << " high, the frame " << face.backFrame().height()
        << " and the keyboard " << face.kbdNormal().height();
    for (const bool tape : {false, true})
      for (const bool memory : {false, true})
        for (const int memoryHeight : {MainLayout::kMemoryHeight, 217}) {
          const auto g = MainLayout::Compute(scale, tape, memory, memoryHeight);
          std::vector<QRect> parts{g.face};
          if (tape)
            parts.push_back(g.tape);
          if (memory)
            parts.push_back(g.memory);
          ASSERT_TRUE(tiles(QRect(QPoint(0, 0), g.window), parts)) << scale << " " << tape << memory << memoryHeight;
        }
  }
}

struct DraggedCase {
  const char* name;
  double (*scale)(); // the scale a dragged width or height asks for
  double expected;
  friend void PrintTo(const DraggedCase& c, std::ostream* out) { *out << c.name; }
};

class DraggedSizeTest : public ::testing::TestWithParam<DraggedCase> {};

// The face takes what the tape column or the memory strip leave of a
// dragged width or height, clamped.
TEST_P(DraggedSizeTest, TheFaceTakesWhatThePanelsLeave) { EXPECT_DOUBLE_EQ(GetParam().scale(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Sizes, DraggedSizeTest,
    ::testing::Values(
        DraggedCase{"width", [] { return MainLayout::ScaleForWidth(1000, false); }, 1000.0 / 2400},
        DraggedCase{"width_beside_the_tape", [] { return MainLayout::ScaleForWidth(1250, true); }, 1000.0 / 2400},
        DraggedCase{"height", [] { return MainLayout::ScaleForHeight(700, 0); }, 0.5},
        DraggedCase{"height_above_the_memory", [] { return MainLayout::ScaleForHeight(900, 300); }, 600.0 / 1400},
        DraggedCase{"height_above_a_short_memory", [] { return MainLayout::ScaleForHeight(600, 200); }, 400.0 / 1400},
        DraggedCase{"beyond_full", [] { return MainLayout::ScaleForWidth(3000, false); }, 1.0},
        DraggedCase{"below_the_smallest", [] { return MainLayout::ScaleForHeight(50, 0); }, 0.25},
        DraggedCase{"nothing_left", [] { return MainLayout::ScaleForWidth(200, true); }, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnchorCase {
  const char* name;
  QRect from;    // the window before the drag
  QRect dragged; // and at its end
  Qt::Edges moving;
  QPoint origin;
  friend void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }
};

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// A window dragged by its frame takes a layout of 700 x 600: the edges
// opposite the moving ones stay where they stood; where the window system
// moved both edges of a side, the window stays where it put them.
TEST_P(AnchorTest, TheEdgesOppositeTheMovingOnesStayPut) {
  const AnchorCase& c = GetParam();
  EXPECT_EQ(MainLayout::AnchoredOrigin(c.from, c.dragged, c.moving, QSize(700, 600)), c.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, AnchorTest,
    ::testing::Values(
        AnchorCase{"top_left", {300, 200, 800, 700}, {250, 150, 850, 750}, Qt::LeftEdge | Qt::TopEdge, {400, 300}},
        AnchorCase{"top_right", {100, 200, 800, 700}, {100, 150, 850, 750}, Qt::RightEdge | Qt::TopEdge, {100, 300}},
        AnchorCase{
            "bottom_left", {300, 100, 800, 700}, {250, 100, 850, 750}, Qt::LeftEdge | Qt::BottomEdge, {400, 100}},
        AnchorCase{
            "bottom_right", {100, 100, 800, 700}, {100, 100, 850, 750}, Qt::RightEdge | Qt::BottomEdge, {100, 100}},
        AnchorCase{"left_edge", {300, 100, 800, 700}, {250, 100, 850, 700}, Qt::LeftEdge, {400, 100}},
        AnchorCase{"top_edge", {100, 200, 800, 700}, {100, 150, 800, 750}, Qt::TopEdge, {100, 300}},
        AnchorCase{"moved_and_resized_at_once",
                   {500, 400, 800, 700},
                   {0, 0, 900, 650},
                   Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge,
                   {0, 0}},
        AnchorCase{"moved_across_dragged_down",
                   {500, 400, 800, 700},
                   {0, 400, 900, 650},
                   Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge,
                   {0, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

// Truncated toward zero, also left of the main screen; a window larger than
// the area stands at its left or top edge.
TEST(MainLayoutCentre, CountsTheScreenOriginOnce) {
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(0, 0, 800, 600), QSize(720, 420)), QPoint(40, 90));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(100, 50, 1920, 1000), QSize(720, 420)), QPoint(700, 340));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(-1920, 0, 1920, 1080), QSize(721, 421)), QPoint(-1320, 329));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(0, 0, 1000, 800), QSize(1485, 801)), QPoint(0, 0));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(-800, 30, 800, 600), QSize(852, 575)), QPoint(-800, 42));
  EXPECT_EQ(MainLayout::CenteredOrigin(QRect(100, 30, 1000, 800), QSize(601, 401)), QPoint(299, 229));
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

// The application opened on a data folder of its own whose Settings.txt
// holds `settings`, its messages recorded.
struct StartedApp {
  explicit StartedApp(const char* settings) {
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    WriteFileBytes(home.path() + "/KOVSoftware/KOV-LYN Lumarine/Settings.txt", settings);
    app.emplace();
    app->Event_Open();
  }

  QTemporaryDir home;
  RecordedMessages messages;
  std::optional<App> app;
};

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
  // Laid out on the screen, shown, and done with what its showing brought about.
  static bool settledOnScreen(const MainWindow& window) {
    const bool settled =
        EventuallyTrue([&] { return window.settled() && laidOutOnScreen(window) && window.isActiveWindow(); });
    QCoreApplication::processEvents();
    return settled && laidOutOnScreen(window);
  }
  // The frame lies as far from the left as from the right of the available
  // area, and as far from the top as from the bottom, give or take the pixel
  // that halving truncates.
  static bool centred(const QWidget& window) {
    const QRect area = available(), frame = window.frameGeometry();
    return std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1 &&
           std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1;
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
  ASSERT_TRUE(EventuallyTrue([&] { return window.settled() && window.isActiveWindow(); }));
  window.Event_Resizing(QRect(window.geometry().topLeft(), QSize(1000, 420))); // the right edge dragged
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 1000.0 / 2400);
  EXPECT_TRUE(EventuallyTrue([&] { return window.settled() && window.size() == QSize(1000, 583); }));

  // The size the layout just gave the window comes back from the window system: nothing changes.
  QResizeEvent own(window.size(), QSize(720, 420));
  QCoreApplication::sendEvent(window.windowHandle(), &own);
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 1000.0 / 2400);
  EXPECT_EQ(window.size(), QSize(1000, 583));

  // A size the user drags to goes through the rule; the window takes the layout's size once the drag ends.
  window.windowHandle()->setGeometry(QRect(window.geometry().topLeft(), QSize(1200, 583)));
  EXPECT_TRUE(EventuallyTrue([&] { return window.settled() && window.size() == QSize(1200, 700); }));
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 0.5);
}

TEST_F(MainWindowTest, APanelFlagReservesNoRoomUntilThePanelExists) {
  Global_Variables::bWinTape = Global_Variables::bWinMem = true;
  openAt(1.0);
  EXPECT_EQ(Global_Variables::scrScale, 1.0); // the full face fits the screen without the panels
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
  ASSERT_TRUE(settledOnScreen(window));
  window.ChooseScale(1.0, false); // as Increase Size asks from 0.95
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, fittingScale(window));
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
}

// Maximising is answered with the largest scale that fits, the window placed on the screen.
TEST_F(MainWindowTest, MaximisingGivesTheLargestScaleThatFits) {
  MainWindow& window = openWithPanelsAt(0.3);
  ASSERT_TRUE(settledOnScreen(window));
  window.showMaximized();
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale > 0.3; }));
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, fittingScale(window));
}

// A second maximise after the calculator answered one goes back to the
// scale and the place before it.
TEST_F(MainWindowTest, MaximisingAgainGoesBackToTheScaleBefore) {
  MainWindow& window = openWithPanelsAt(0.3);
  ASSERT_TRUE(settledOnScreen(window));
  const QRect before = window.geometry();
  window.showMaximized();
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale > 0.3; }));
  window.showMaximized();
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale == 0.3; }));
  EXPECT_TRUE(EventuallyTrue([&] { return window.geometry() == before; }));
}

// A maximise answered long ago is not the one a later maximise goes back
// from: after the View sizes the window is at the largest scale as that
// answer left it, and a maximise keeps it there.
TEST_F(MainWindowTest, AViewSizeEndsTheMaximiseAnsweredBeforeIt) {
  const StartedApp started(R"({"WScale":0.3,"WTape":true,"WStkFin":true})");
  MainWindow& window = *MainWindow::getInstance();
  ASSERT_TRUE(settledOnScreen(window));
  window.showMaximized();
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale > 0.3; }));
  const double largest = Global_Variables::scrScale;
  auto& menu = dynamic_cast<MainMenuBar&>(*window.menuBar());
  menu.item("mViewLarge")->trigger();
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale == 0.5; }));
  menu.item("mViewFull")->trigger();
  ASSERT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window) && Global_Variables::scrScale == largest; }));
  window.showMaximized();
  EXPECT_TRUE(EventuallyTrue([&] {
    return window.settled() && laidOutOnScreen(window) && Global_Variables::scrScale == largest;
  })) << Global_Variables::scrScale;
}

// A drag of one corner just after a drag of the opposite one is a drag of
// its own: the corner the first drag moved stays where that drag left it.
TEST_F(MainWindowTest, ADragOfTheOtherCornerRightAfterADragKeepsTheFirstCorner) {
  MainWindow& window = openWithPanelsAt(0.4);
  ASSERT_TRUE(settledOnScreen(window));
  window.windowHandle()->setGeometry(window.geometry().marginsAdded({0, 0, 300, 200}));
  ASSERT_TRUE(EventuallyTrue([&] { return Global_Variables::scrScale == 1260.0 / 2400 && laidOutOnScreen(window); }));
  const QRect first = window.geometry();
  window.windowHandle()->setGeometry(first.marginsRemoved({200, 100, 0, 0}));
  EXPECT_TRUE(EventuallyTrue([&] { return Global_Variables::scrScale < 1260.0 / 2400 && laidOutOnScreen(window); }));
  EXPECT_EQ(window.geometry().bottomRight(), first.bottomRight());
}

// Once the user lets go, the window takes the layout's size for the new
// scale and lies on the screen: a drag past the screen's edge ends at the
// largest layout that the screen holds beyond the edges that stay.
TEST_F(MainWindowTest, AResizeEndsWithTheLayoutsSizeOnTheScreen) {
  MainWindow& window = openWithPanelsAt(0.25);
  ASSERT_TRUE(settledOnScreen(window));
  const QRect area = available();
  const QSize room(100, 60); // between the frame and the area's right and bottom edges
  window.move(area.right() + 1 - window.frameGeometry().width() - room.width(),
              area.bottom() + 1 - window.frameGeometry().height() - room.height());
  ASSERT_TRUE(settledOnScreen(window));
  const QRect before = window.geometry();
  window.windowHandle()->setGeometry(
      QRect(before.topLeft(), before.size() + QSize(230, 150))); // as the window system reports a drag
  EXPECT_TRUE(EventuallyTrue([&] { return Global_Variables::scrScale > 0.25 && laidOutOnScreen(window); }));
  EXPECT_EQ(window.geometry().topLeft(), before.topLeft());
  // The face takes the 100 px of room to the right: 700 wide of its 2400.
  EXPECT_DOUBLE_EQ(Global_Variables::scrScale, 700.0 / 2400);
}

struct DragCase {
  const char* name;
  QMargins moved; // how far each edge of the window is dragged outward
  double scale;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class FrameDragTest : public MainWindowTest, public ::testing::WithParamInterface<DragCase> {};

// The window at 0.4 with both panels (1210 x 860) is dragged by its frame:
// the scale follows the dragged edge (at a corner, the side changed more),
// and the edges not dragged stay put.
TEST_P(FrameDragTest, TheScaleFollowsTheDraggedEdgeAndTheOppositeCornerStays) {
  const DragCase& c = GetParam();
  MainWindow& window = openWithPanelsAt(0.4);
  ASSERT_TRUE(settledOnScreen(window));
  const QRect before = window.geometry();
  const QRect dragged = before.marginsAdded(c.moved);
  window.windowHandle()->setGeometry(dragged); // as the window system reports a drag
  EXPECT_TRUE(EventuallyTrue([&] { return Global_Variables::scrScale == c.scale && laidOutOnScreen(window); }))
      << Global_Variables::scrScale;
  const QRect after = window.geometry();
  EXPECT_EQ(c.moved.left() == 0 ? after.left() : after.right(), c.moved.left() == 0 ? before.left() : before.right());
  EXPECT_EQ(c.moved.top() == 0 ? after.top() : after.bottom(), c.moved.top() == 0 ? before.top() : before.bottom());
}

INSTANTIATE_TEST_SUITE_P(Corners, FrameDragTest,
                         ::testing::Values(DragCase{"top_left_inward", {-200, -100, 0, 0}, 760.0 / 2400},
                                           DragCase{"bottom_right_inward", {0, 0, -200, -100}, 760.0 / 2400},
                                           DragCase{"bottom_right_outward", {0, 0, 300, 200}, 1260.0 / 2400},
                                           DragCase{"right_edge_outward", {0, 0, 300, 0}, 1260.0 / 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored scale too large for the screen opens at the one that Maximum
// Size gives, centred as that command centres, the frame on the screen.
TEST_F(MainWindowTest, AStoredLargeScaleOpensAsMaximumSizeLaysOut) {
  const StartedApp started(R"({"WScale":1.0,"WTape":true,"WStkFin":true})");
  MainWindow& window = *MainWindow::getInstance();
  EXPECT_TRUE(EventuallyTrue([&] {
    return laidOutOnScreen(window) && centred(window) && Global_Variables::scrScale == fittingScale(window);
  })) << Global_Variables::scrScale
      << " " << fittingScale(window);
  const double opened = Global_Variables::scrScale;
  const QRect openedFrame = window.frameGeometry();

  dynamic_cast<MainMenuBar&>(*window.menuBar()).item("mViewFull")->trigger();
  EXPECT_TRUE(EventuallyTrue([&] { return laidOutOnScreen(window); }));
  EXPECT_EQ(Global_Variables::scrScale, opened);
  EXPECT_EQ(window.frameGeometry(), openedFrame);
}

} // namespace
