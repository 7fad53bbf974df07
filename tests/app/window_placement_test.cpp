#include "app/window_placement.h"

#include "app/main_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr int kMenuBar = 19;
constexpr QMargins kFrame(1, 20, 1, 5);
const WindowHost::Screen kLeftScreen{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}};
const WindowHost::Screen kRightScreen{{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}};

// The window's inside at a scale with the shown panels and the menu bar.
QSize insideAt(double scale, bool tape, bool memory, int memoryHeight = MainLayout::kMemoryHeight) {
  return MainLayout::Compute(scale, tape, memory, memoryHeight).window + QSize(0, kMenuBar);
}

// A window system as the placement meets it: it grants what is asked (or
// drops it), reports the window's inside later, as events do, and lets the
// test say when a quiet moment comes. While the user drags the frame, with
// the mouse or from the keyboard, it draws the frame where the user takes it,
// as a window manager does: never below the smallest layout, never past the
// screens' edges, and over any size asked for meanwhile at the next move.
class FakeWindowSystem : public WindowHost {
public:
  std::vector<Screen> screenList{kLeftScreen};
  bool tape = false;
  bool memory = false;
  bool dropAsks = false;
  // Each report pairs the new size with the place before it, as the toolkit
  // reads them when the window system has sized the window but not yet
  // moved its frame.
  bool reportsPairSizeWithPlaceBefore = false;
  std::optional<bool> button = false;   // a mouse button held; nothing on a window system that cannot say
  std::optional<bool> keyboard = false; // the keyboard taken by the window manager; likewise
  bool answersGeometry = true;          // says where the window is when asked

  QRect window; // the window's inside as the window system has it
  double scale = 0;
  int memoryHeight = 0;
  std::vector<QRect> asked;
  int leaveMaximisedAsks = 0;

  std::vector<Screen> screens() const override { return screenList; }
  bool tapeShown() const override { return tape; }
  bool memoryShown() const override { return memory; }
  int menuBarHeight() const override { return kMenuBar; }
  std::optional<bool> buttonHeld() const override { return button; }
  std::optional<bool> keyboardTaken() const override { return keyboard; }
  void layOut(double laidOutScale, int laidOutMemoryHeight) override {
    scale = laidOutScale;
    memoryHeight = laidOutMemoryHeight;
  }
  void askGeometry(const QRect& inside, bool) override {
    asked.push_back(inside);
    if (!dropAsks)
      moveTo(inside);
  }
  std::optional<QRect> windowSystemGeometry() const override {
    return answersGeometry ? std::optional(window) : std::nullopt;
  }
  void leaveMaximised() override { ++leaveMaximisedAsks; }
  void awaitQuiet() override { quietAwaited = true; }

  // The window system changes the window; its report comes later.
  void moveTo(const QRect& inside) {
    reports.push_back(reportsPairSizeWithPlaceBefore ? QRect(window.topLeft(), inside.size()) : inside);
    window = inside;
  }
  // A size given and taken back at once, and what follows of it.
  void flicker(WindowPlacement& placement, const QRect& inside) {
    moveTo(inside.marginsAdded({0, 0, 0, -1}));
    moveTo(inside);
    settle(placement);
  }
  // The reports made so far merge into the next, as they do while the program is busy.
  void mergeReports() { reports.clear(); }
  // Hands the reports made so far to the placement.
  void deliver(WindowPlacement& placement) {
    while (!reports.empty()) {
      const QRect report = reports.front();
      reports.pop_front();
      placement.reported(report);
    }
  }
  // Reports, and quiet moments while the placement waits for one, until it rests.
  void settle(WindowPlacement& placement) {
    for (int round = 0; round < 20; ++round) {
      deliver(placement);
      if (!quietAwaited)
        return;
      quietAwaited = false;
      placement.quiet();
    }
    FAIL() << "the placement never came to rest";
  }
  // The user drags the frame towards `inside` in `steps` moves, holding the
  // button, and lets go; with `rest`, the frame rests for a while halfway and
  // before the button is let go.
  void drag(WindowPlacement& placement, const QRect& inside, int steps = 8, bool rest = false) {
    hold(placement, inside, steps, rest);
    letGo();
    settle(placement);
  }
  void hold(WindowPlacement& placement, const QRect& inside, int steps, bool rest) {
    const QRect from = window;
    const std::size_t asksBefore = asked.size();
    pressButton(true);
    for (int step = 1; step <= steps; ++step) {
      const auto part = [&](int a, int b) { return a + (b - a) * step / steps; };
      const QRect target(QPoint(part(from.left(), inside.left()), part(from.top(), inside.top())),
                         QPoint(part(from.right(), inside.right()), part(from.bottom(), inside.bottom())));
      dragged = constrained(from, target);
      if (dragged != window) {
        moveTo(dragged);
        deliver(placement);
      } else {
        passTime(placement, 1); // the frame stops at a limit: nothing is reported
      }
      if (rest && (step == steps / 2 || step == steps))
        passTime(placement, 8);
    }
    if (button.value_or(false)) {
      EXPECT_EQ(asked.size(), asksBefore) << "asked for a size while the user held the frame";
    }
  }
  void letGo() { pressButton(false); }
  // A resize from the keyboard, as the window manager makes it: it takes the
  // keyboard and moves the edges by `step` at each press, the user resting
  // between presses, drawing its own size over any asked for meanwhile; once
  // it lets go it draws its last size once more, unless the hold ended
  // because the focus went to another window.
  void keyboardResize(WindowPlacement& placement, const QMargins& step, int presses, bool focusLost = false) {
    const QRect from = window;
    const std::size_t asksBefore = asked.size();
    takeKeyboard(true);
    for (int press = 1; press <= presses; ++press) {
      dragged = constrained(from, from.marginsAdded(step * press));
      moveTo(dragged);
      passTime(placement, 8);
    }
    EXPECT_EQ(asked.size(), asksBefore) << "asked for a size while the window manager held the window";
    takeKeyboard(false);
    if (!focusLost)
      moveTo(dragged);
    settle(placement);
  }
  // The window manager takes the keyboard, or lets go of it.
  void takeKeyboard(bool taken) {
    if (keyboard)
      keyboard = taken;
  }
  // The frame where the window system drew it last in a drag.
  QRect dragged;
  // Time goes by with nothing reported: the quiet moments the placement waits for come.
  void passTime(WindowPlacement& placement, int moments) {
    for (int moment = 0; moment < moments; ++moment) {
      deliver(placement);
      if (std::exchange(quietAwaited, false))
        placement.quiet();
    }
    deliver(placement);
  }
  // The title bar's maximise as a window manager answers it: the window
  // maximised on its screen (the state or the size reported first), then
  // taken out of that state when the placement asks, or kept in it.
  enum class Maximise { StateFirst, SizeFirst, KeptMaximised };
  void maximise(WindowPlacement& placement, Maximise how = Maximise::StateFirst) {
    const QRect before = window;
    const auto screen = std::find_if(screenList.begin(), screenList.end(),
                                     [&](const Screen& s) { return s.geometry.contains(window.center()); });
    const QRect available = screen == screenList.end() ? screenList.front().available : screen->available;
    const QRect maximised(available.left(), available.top() + 18, available.width(), available.height() - 18);
    if (how == Maximise::SizeFirst) {
      moveTo(maximised);
      deliver(placement);
    }
    const int asksBefore = leaveMaximisedAsks;
    placement.maximisedChanged(true);
    moveTo(maximised);
    deliver(placement);
    ASSERT_GT(leaveMaximisedAsks, asksBefore);
    if (how != Maximise::KeptMaximised) {
      placement.maximisedChanged(false);
      moveTo(before);
    }
    settle(placement);
  }

private:
  void pressButton(bool held) {
    if (button)
      button = held;
  }
  // Where the window system puts the frame dragged from `from` towards
  // `target`: the pointer stays on the screens, and the window at its
  // smallest layout, whose edges opposite the moving ones stay.
  QRect constrained(const QRect& from, QRect target) const {
    QRect screens;
    for (const Screen& screen : screenList)
      screens |= screen.geometry;
    const QRect bounds = screens.marginsRemoved(kFrame);
    const Qt::Edges moving = MainLayout::MovedEdges(from, target);
    if (moving & Qt::LeftEdge)
      target.setLeft(std::max(target.left(), bounds.left()));
    if (moving & Qt::RightEdge)
      target.setRight(std::min(target.right(), bounds.right()));
    if (moving & Qt::TopEdge)
      target.setTop(std::max(target.top(), bounds.top()));
    if (moving & Qt::BottomEdge)
      target.setBottom(std::min(target.bottom(), bounds.bottom()));
    const QSize smallest = insideAt(MainLayout::kMinScale, tape, memory);
    if (target.width() < smallest.width()) {
      if (moving & Qt::LeftEdge)
        target.setLeft(target.right() + 1 - smallest.width());
      else
        target.setWidth(smallest.width());
    }
    if (target.height() < smallest.height()) {
      if (moving & Qt::TopEdge)
        target.setTop(target.bottom() + 1 - smallest.height());
      else
        target.setHeight(smallest.height());
    }
    return target;
  }

  std::deque<QRect> reports;
  bool quietAwaited = false;
};

class WindowPlacementTest : public ::testing::Test {
protected:
  // Opened at `scale`, framed by the window system, at rest.
  void openAt(double scale) {
    placement.open(scale);
    system.settle(placement);
    placement.framed(kFrame);
    system.settle(placement);
  }
  // A panel shown or hidden from the View menu, and what the window system does of it.
  void showTape(bool shown) { showPanel(system.tape, shown); }
  void showMemory(bool shown) { showPanel(system.memory, shown); }
  void showPanel(bool& panel, bool shown) {
    panel = shown;
    placement.relayout();
    system.settle(placement);
  }
  // The window rests with the layout's own size for its scale.
  bool laidOut() const {
    return placement.resting() &&
           system.window.size() == insideAt(system.scale, system.tape, system.memory, system.memoryHeight);
  }
  bool onScreen(const WindowHost::Screen& screen) const {
    return screen.available.contains(system.window.marginsAdded(kFrame));
  }
  // The frame as far from the left as from the right of the screen's
  // available area, and from its top as from its bottom, but for the pixel that halving drops.
  bool centredOn(const WindowHost::Screen& screen) const {
    const QRect frame = system.window.marginsAdded(kFrame), area = screen.available;
    return std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1 &&
           std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 1;
  }
  static double largestOn(const WindowHost::Screen& screen, bool tape, bool memory) {
    return MainLayout::LargestFittingScale(screen.available, kFrame, kMenuBar, tape, memory);
  }

  FakeWindowSystem system;
  WindowPlacement placement{system};
};

struct OpeningCase {
  const char* name;
  double stored;
  bool tape;
  double scale;
  friend void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }
};

class OpeningTest : public WindowPlacementTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, OpensAtTheStoredScaleAsFarAsTheScreenHoldsItCentred) {
  system.tape = GetParam().tape;
  openAt(GetParam().stored);
  EXPECT_DOUBLE_EQ(system.scale, GetParam().scale);
  EXPECT_TRUE(laidOut() && onScreen(kLeftScreen) && centredOn(kLeftScreen));
}

// The left screen holds a face 1724 x 1006 (1050 less the frame and the
// menu bar), and with the tape 1668 wide.
INSTANTIATE_TEST_SUITE_P(Scales, OpeningTest,
                         ::testing::Values(OpeningCase{"as_stored", 0.3, false, 0.3},
                                           OpeningCase{"smallest", 0.1, false, 0.25},
                                           OpeningCase{"beyond_full", 1.5, false, 1006.0 / 1400},
                                           OpeningCase{"full_with_the_tape", 1.0, true, 1668.0 / 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the frame is known the window is placed with room for a usual
// one; the real frame places it again, by the opening's rule.
TEST_F(WindowPlacementTest, TheRealFrameFitsTheOpeningAgain) {
  system.memory = true;
  placement.open(1.0);
  system.settle(placement);
  const double assumed = system.scale;
  placement.framed(QMargins(2, 60, 2, 40));
  system.settle(placement);
  EXPECT_LT(system.scale, assumed);
  EXPECT_DOUBLE_EQ(system.scale, MainLayout::LargestFittingScale(kLeftScreen.available, QMargins(2, 60, 2, 40),
                                                                 kMenuBar, false, true));
  EXPECT_TRUE(laidOut());
}

struct DragCase {
  const char* name;
  bool panels;
  QMargins moved; // how far each edge is dragged outward
  double scale;
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

// A drag as a row, and whether the frame rests on the way with the button held.
class EdgeDragTest : public WindowPlacementTest, public ::testing::WithParamInterface<std::tuple<DragCase, bool>> {};

// From Medium Size (face 960 x 560): an edge sets the scale from the size
// across it, a corner from the side changed more; the opposite edge or
// corner stays, to the pixel, however long the frame rests on the way.
TEST_P(EdgeDragTest, TheScaleFollowsTheDraggedEdgeAndTheOppositeEdgeStays) {
  const auto& [c, rest] = GetParam();
  system.tape = system.memory = c.panels;
  openAt(0.4);
  const QRect before = system.window;
  system.drag(placement, before.marginsAdded(c.moved), 8, rest);
  EXPECT_DOUBLE_EQ(system.scale, c.scale);
  EXPECT_TRUE(laidOut());
  const QRect after = system.window;
  EXPECT_EQ(c.moved.left() ? after.right() : after.left(), c.moved.left() ? before.right() : before.left());
  EXPECT_EQ(c.moved.top() ? after.bottom() : after.top(), c.moved.top() ? before.bottom() : before.top());
  const bool outward = c.moved.left() + c.moved.top() + c.moved.right() + c.moved.bottom() > 0;
  EXPECT_EQ(after.width() > before.width(), outward);
}

// The window at Medium Size is 960 x 579 inside; a corner's scale follows
// the side changed more, relative to that.
const DragCase kDragCases[] = {
    {"right_edge_out", false, {0, 0, 230, 0}, 1190.0 / 2400},
    {"left_edge_out", false, {230, 0, 0, 0}, 1190.0 / 2400},
    {"bottom_edge_down", false, {0, 0, 0, 200}, 760.0 / 1400},
    {"top_edge_up", false, {0, 200, 0, 0}, 760.0 / 1400},
    {"right_edge_in", false, {0, 0, -200, 0}, 760.0 / 2400},
    {"left_edge_in", false, {-150, 0, 0, 0}, 810.0 / 2400},
    {"bottom_edge_up", false, {0, 0, 0, -100}, 460.0 / 1400},
    {"corner_straight_right", false, {0, 0, 230, 0}, 1190.0 / 2400},
    {"corner_more_down", false, {0, 0, 100, 200}, 760.0 / 1400},
    {"corner_more_in_than_out", false, {0, 0, 20, -150}, 410.0 / 1400},
    {"top_left_out", false, {300, 100, 0, 0}, 1260.0 / 2400},
    {"top_right_out", false, {0, 100, 300, 0}, 1260.0 / 2400},
    {"bottom_left_out", false, {60, 0, 0, 60}, 620.0 / 1400},
    {"top_left_in", false, {-200, -100, 0, 0}, 760.0 / 2400},
    {"top_right_in", false, {0, -100, -200, 0}, 760.0 / 2400},
    {"bottom_left_in", false, {-200, 0, 0, -100}, 760.0 / 2400},
    {"bottom_right_in", false, {0, 0, -100, -200}, 360.0 / 1400},
    {"both_panels_right_edge_out", true, {0, 0, 100, 0}, 1060.0 / 2400},
    {"both_panels_bottom_edge_down", true, {0, 0, 0, 60}, 620.0 / 1400},
    {"both_panels_corner_in", true, {0, 0, -200, -100}, 760.0 / 2400},
    {"both_panels_top_left_out", true, {100, 60, 0, 0}, 1060.0 / 2400},
};

INSTANTIATE_TEST_SUITE_P(Edges, EdgeDragTest, ::testing::Combine(::testing::ValuesIn(kDragCases), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_resting" : "");
                         });

struct KeyboardResizeCase {
  const char* name;
  QMargins step; // how far each edge moves outward at a press
  int presses;
  bool focusLost; // to another window after the last press, which ends the hold
  double scale;
  friend void PrintTo(const KeyboardResizeCase& c, std::ostream* out) { *out << c.name; }
};

class KeyboardResizeTest : public WindowPlacementTest, public ::testing::WithParamInterface<KeyboardResizeCase> {};

// A resize from the keyboard, presses of 8 px with rests between them, is a
// drag like one of the mouse: nothing is asked while the window manager holds
// the window; once it lets go, or the focus goes to another window, the
// window takes the layout for the moved edge, the opposite edge where it
// stood, from Medium Size (960 x 579).
TEST_P(KeyboardResizeTest, EndsWhenTheWindowManagerLetsGoWithTheOppositeEdgeKept) {
  const KeyboardResizeCase& c = GetParam();
  openAt(0.4);
  const QRect before = system.window;
  system.keyboardResize(placement, c.step, c.presses, c.focusLost);
  EXPECT_DOUBLE_EQ(system.scale, c.scale);
  EXPECT_TRUE(laidOut());
  const QRect after = system.window;
  EXPECT_EQ(c.step.left() ? after.right() : after.left(), c.step.left() ? before.right() : before.left());
  EXPECT_EQ(after.top(), before.top());
}

INSTANTIATE_TEST_SUITE_P(Edges, KeyboardResizeTest,
                         ::testing::Values(KeyboardResizeCase{"right_growing", {0, 0, 8, 0}, 6, false, 1008.0 / 2400},
                                           KeyboardResizeCase{"right_shrinking", {0, 0, -8, 0}, 6, false, 912.0 / 2400},
                                           KeyboardResizeCase{"left_growing", {8, 0, 0, 0}, 6, false, 1008.0 / 2400},
                                           KeyboardResizeCase{"left_shrinking", {-8, 0, 0, 0}, 6, false, 912.0 / 2400},
                                           KeyboardResizeCase{"bottom_growing", {0, 0, 0, 8}, 6, false, 608.0 / 1400},
                                           KeyboardResizeCase{
                                               "bottom_shrinking", {0, 0, 0, -8}, 6, false, 512.0 / 1400},
                                           KeyboardResizeCase{"focus_lost", {0, 0, 8, 0}, 3, true, 984.0 / 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window manager takes the keyboard and gives it back with no size
// reported meanwhile (its window menu opened and closed, a switch of
// windows, a move from the keyboard): nothing changes but the place.
TEST_F(WindowPlacementTest, AGrabOfTheKeyboardWithNoSizeInItChangesNothing) {
  openAt(0.4);
  const QRect before = system.window;
  const std::size_t asksBefore = system.asked.size();
  system.takeKeyboard(true);
  system.passTime(placement, 8);
  system.takeKeyboard(false);
  system.settle(placement);
  EXPECT_EQ(system.window, before);
  EXPECT_EQ(system.asked.size(), asksBefore);

  system.takeKeyboard(true);
  for (int press = 1; press <= 4; ++press) {
    system.moveTo(before.translated(-10 * press, 0));
    system.passTime(placement, 8);
  }
  system.takeKeyboard(false);
  system.settle(placement);
  EXPECT_EQ(system.window, before.translated(-40, 0));
  EXPECT_EQ(system.asked.size(), asksBefore);
  EXPECT_TRUE(laidOut());
}

// However far below the smallest size, and whether or not the window system
// grants what is asked while the user still holds the frame, the drag ends
// in the smallest layout with every panel.
TEST_F(WindowPlacementTest, ACornerDraggedFarBelowTheSmallestSizeEndsInTheSmallestLayout) {
  system.tape = system.memory = true;
  for (const bool drops : {false, true}) {
    openAt(0.4);
    const QRect before = system.window;
    system.dropAsks = drops;
    // Let go on the way: the window system may drop the size asked for then.
    system.drag(placement, before.marginsAdded({0, 0, -450, -350}), 20);
    system.dropAsks = false;
    system.drag(placement, before.marginsAdded({0, 0, -900, -700}), 20);
    EXPECT_EQ(system.scale, MainLayout::kMinScale);
    EXPECT_EQ(system.window, QRect(before.topLeft(), insideAt(0.25, true, true))) << drops;
    EXPECT_TRUE(laidOut());
    placement.chooseScale(0.4, true); // Ctrl+2 before the next drag
    system.settle(placement);
  }
}

// The window system stops a drag at the smallest layout, however far and in
// however few moves the user goes on: the drag ends there, with every shown
// panel, the edge opposite where it stood.
TEST_F(WindowPlacementTest, AnEdgeStoppedByTheSmallestSizeEndsInTheSmallestLayout) {
  openAt(0.4);
  for (const bool panels : {false, true})
    for (const QMargins& moved : {QMargins(0, 0, -700, 0), QMargins(-700, 0, 0, 0)})
      for (const int moves : {40, 3}) {
        system.tape = system.memory = panels;
        placement.chooseScale(0.4, true);
        system.settle(placement);
        const QRect before = system.window;
        system.drag(placement, before.marginsAdded(moved), moves, true);
        const QSize smallest = insideAt(MainLayout::kMinScale, panels, panels);
        const QPoint kept =
            moved.left() ? QPoint(before.right() + 1 - smallest.width(), before.top()) : before.topLeft();
        EXPECT_EQ(system.window, QRect(kept, smallest)) << panels << " " << moved.left() << " " << moves;
        EXPECT_TRUE(laidOut());
      }
}

// An edge or a corner pushed into the screen's border, the pointer held
// there: the drag ends at the largest layout between the edges that stay
// and the border, inside the available area (the task bar left free).
TEST_F(WindowPlacementTest, AnEdgePushedIntoTheScreensBorderEndsAtTheLargestLayoutThere) {
  openAt(0.4);
  for (const QMargins& moved : {QMargins(0, 0, 0, 400), QMargins(0, 0, 1000, 0), QMargins(0, 0, 1000, 400)}) {
    placement.chooseScale(0.4, true);
    system.settle(placement);
    const QRect before = system.window;
    system.drag(placement, before.marginsAdded(moved), 20, true);
    EXPECT_EQ(system.window.left(), before.left());
    if (!moved.right()) {
      EXPECT_EQ(system.window.top(), before.top()); // a drag to the right may lift the window onto the screen
      // Downwards, the available height below the frame's top less the frame
      // and the menu bar is the face's.
      EXPECT_DOUBLE_EQ(system.scale, (1050.0 - before.top() - kFrame.bottom() - kMenuBar) / 1400);
    }
    EXPECT_GT(system.window.width(), before.width());
    EXPECT_TRUE(laidOut() && onScreen(kLeftScreen));
  }
}

// The window system's own step after a drag, drawing the size it gave the
// frame again over the size asked for, is no drag of the user's.
TEST_F(WindowPlacementTest, TheWindowSystemDrawingItsSizeAgainAfterADragIsNoDrag) {
  openAt(0.4);
  for (const QMargins& moved : {QMargins(0, 0, 150, 0), QMargins(-150, 0, 0, 0), QMargins(0, 0, 0, -100)}) {
    placement.chooseScale(0.4, true);
    system.settle(placement);
    system.hold(placement, system.window.marginsAdded(moved), 8, false);
    system.letGo();
    system.passTime(placement, 1); // the drag ends, and the layout's size is asked for
    const QRect asked = system.window;
    system.moveTo(system.dragged);
    system.settle(placement);
    EXPECT_EQ(system.window, asked);
    EXPECT_TRUE(laidOut());
  }
}

// On a screen narrower than the smallest window with the tape, the window
// stands at the available area's left edge, whatever placed it.
TEST_F(WindowPlacementTest, AWindowWiderThanItsScreenStandsAtItsLeftEdge) {
  system.screenList = {{{0, 0, 800, 600}, {0, 0, 800, 600}}};
  system.tape = system.memory = true;
  const auto atTheLeft = [&] {
    const QRect frame = system.window.marginsAdded(kFrame);
    return frame.left() == 0 && frame.top() >= 0 && laidOut();
  };
  openAt(1.0);
  EXPECT_TRUE(atTheLeft()) << "opening";
  placement.chooseScale(0.4, true);
  system.settle(placement);
  EXPECT_TRUE(atTheLeft()) << "a View size";
  system.maximise(placement);
  EXPECT_TRUE(atTheLeft()) << "maximise";
  system.maximise(placement);
  EXPECT_TRUE(atTheLeft()) << "maximise again";
  showTape(false);
  showTape(true);
  EXPECT_TRUE(atTheLeft()) << "the tape hidden and shown";
}

// A drag begins where the window stands, though the report of the size and
// place granted just before it merged into the drag's own: after a View size
// centred, an edge dragged out; after one that keeps the window's top left
// corner, where the smallest size had stood, a corner dragged far in.
TEST_F(WindowPlacementTest, ADragRightAfterAViewSizeBeginsWhereTheViewSizePutTheWindow) {
  openAt(0.4);
  placement.chooseScale(0.25, true);
  system.settle(placement);
  placement.chooseScale(0.4, true);
  system.mergeReports();
  const QRect medium = system.window;
  system.drag(placement, medium.marginsAdded({0, 0, 150, 0}));
  EXPECT_EQ(system.window.topLeft(), medium.topLeft());
  EXPECT_DOUBLE_EQ(system.scale, 1110.0 / 2400);
  EXPECT_TRUE(laidOut());

  placement.chooseScale(0.25, false);
  system.settle(placement);
  const QRect smallest = system.window;
  placement.chooseScale(0.4, false);
  system.mergeReports();
  system.drag(placement, system.window.marginsAdded({0, 0, -700, -700}));
  EXPECT_EQ(system.window, smallest);
  EXPECT_TRUE(laidOut());
}

// A late report of an earlier request, read as a drag begins, moves no edge
// of the user's: the corner opposite the dragged one stays.
TEST_F(WindowPlacementTest, ALateReportReadAsADragBeginsMovesNoEdgeOfTheUsers) {
  openAt(0.4);
  placement.chooseScale(0.25, true);
  const QRect smallest = system.window;
  placement.chooseScale(0.4, true);
  const QRect medium = system.window;
  system.mergeReports();
  placement.reported(smallest);
  system.drag(placement, medium.marginsAdded({300, 100, 0, 0}));
  EXPECT_EQ(system.window.bottomRight(), medium.bottomRight());
  EXPECT_TRUE(laidOut());
}

struct MispairedCase {
  const char* name;
  WindowHost::Screen screen;
  bool tape;
  QMargins moved;
  friend void PrintTo(const MispairedCase& c, std::ostream* out) { *out << c.name; }
};

class MispairedReportsTest : public WindowPlacementTest, public ::testing::WithParamInterface<MispairedCase> {};

// Under load every report of a drag pairs its size with the place before,
// and the report of where the frame ended is not yet read when the user
// lets go: the opposite side stays where it stood all the same, from
// Medium Size centred.
TEST_P(MispairedReportsTest, TheOppositeSideStays) {
  const MispairedCase& c = GetParam();
  system.screenList = {c.screen};
  system.tape = c.tape;
  openAt(0.4);
  const QRect before = system.window;
  system.reportsPairSizeWithPlaceBefore = true;
  system.drag(placement, before.marginsAdded(c.moved), 20, true);
  EXPECT_EQ(system.window.right(), before.right());
  if (c.moved.top()) {
    EXPECT_EQ(system.window.bottom(), before.bottom());
  }
  EXPECT_GT(system.window.width(), before.width());
  EXPECT_TRUE(laidOut() && onScreen(c.screen));
}

INSTANTIATE_TEST_SUITE_P(Drags, MispairedReportsTest,
                         ::testing::Values(MispairedCase{"left_edge_beside_the_tape",
                                                         {{0, 0, 1920, 1200}, {0, 0, 1920, 1200}},
                                                         true,
                                                         {150, 0, 0, 0}},
                                           MispairedCase{"top_left_corner_into_the_screens_corner",
                                                         {{0, 0, 1366, 768}, {0, 0, 1366, 768}},
                                                         false,
                                                         {1500, 1500, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window the window system moves and sizes at once (tiled to one half of
// the screen, say) takes the layout's size where it was put.
TEST_F(WindowPlacementTest, AWindowMovedAndSizedAtOnceStaysWhereItWasPut) {
  openAt(0.4);
  const QRect half(QPoint(kFrame.left(), kFrame.top()), QSize(958, 1025));
  system.moveTo(half);
  system.settle(placement);
  EXPECT_EQ(system.window.topLeft(), half.topLeft());
  EXPECT_TRUE(laidOut() && onScreen(kLeftScreen));
}

// A drag whose reports the program reads only once the user has let go (it
// was busy meanwhile) is still a drag, though it ends at the size the drag
// before it ended at.
TEST_F(WindowPlacementTest, ADragReadAfterTheButtonWasLetGoIsADrag) {
  openAt(0.4);
  const QRect medium = system.window;
  system.drag(placement, medium.marginsAdded({0, 0, -700, -700})); // stopped by the smallest size both ways
  const QRect smallest = system.window;
  placement.chooseScale(0.4, true);
  system.settle(placement);
  system.moveTo(smallest); // the reports of a drag merged into one, read after the button was let go
  system.settle(placement);
  EXPECT_EQ(system.window, smallest);
  EXPECT_TRUE(laidOut());
}

// A size the window system dropped is asked for again at the next quiet moment.
TEST_F(WindowPlacementTest, ASizeTheWindowSystemDroppedIsAskedForAgain) {
  openAt(0.4);
  system.dropAsks = true;
  placement.chooseScale(0.5, false);
  system.settle(placement);
  EXPECT_NE(system.window.size(), insideAt(0.5, false, false));
  system.dropAsks = false;
  system.drag(placement, system.window.marginsAdded({0, 0, 0, 1}), 1); // anything the window system does next
  EXPECT_TRUE(laidOut());
}

// The layout's own sizes, reported late or twice, are not the user's.
TEST_F(WindowPlacementTest, LateAndRepeatedReportsOfAskedSizesChangeNothing) {
  openAt(0.3);
  const QRect first = system.window;
  placement.chooseScale(0.4, false);
  placement.chooseScale(0.5, false);
  const QRect last = system.window;
  placement.reported(first); // the size before, late
  placement.reported(QRect(first.topLeft(), insideAt(0.4, false, false)));
  placement.reported(last);
  placement.reported(last);
  system.settle(placement);
  EXPECT_EQ(system.scale, 0.5);
  EXPECT_EQ(system.window, last);
  EXPECT_TRUE(laidOut());
}

// A size the window system gives and takes back at once changes nothing,
// and a View size chosen meanwhile wins.
TEST_F(WindowPlacementTest, ASizeTakenBackAtOnceChangesNothing) {
  system.memory = true;
  openAt(1.0);
  const QRect before = system.window;
  system.flicker(placement, before);
  EXPECT_EQ(system.window, before);
  EXPECT_DOUBLE_EQ(system.scale, largestOn(kLeftScreen, false, true));

  // Nor does it forget the window before the tape was shown.
  showTape(true);
  const QRect withTape = system.window;
  system.flicker(placement, withTape);
  showTape(false);
  EXPECT_EQ(system.window, before);

  // A panel shown and hidden during such a size gives the window back as well.
  system.moveTo(before.marginsAdded({0, 0, 0, -1}));
  system.deliver(placement);
  system.tape = true;
  placement.relayout();
  system.moveTo(system.window);
  system.settle(placement);
  showTape(false);
  EXPECT_EQ(system.window, before);

  system.moveTo(before.marginsAdded({0, 0, 0, -1}));
  system.deliver(placement);
  placement.chooseScale(0.25, true);
  system.settle(placement);
  EXPECT_EQ(system.scale, 0.25);
  EXPECT_TRUE(laidOut() && centredOn(kLeftScreen));
}

// Where the window system can say nothing but its reports, a quiet moment
// ends a drag. One held still past it goes on as a drag of the same
// edges, whatever became of the size asked for meanwhile: the edges moving
// are read against the window as the window system had it before.
TEST_F(WindowPlacementTest, ADragHeldStillGoesOnAsADragOfTheSameEdge) {
  system.button.reset();
  system.keyboard.reset();
  system.answersGeometry = false;
  for (const bool drops : {false, true}) {
    openAt(0.4);
    const QRect before = system.window;
    system.dropAsks = drops;
    system.drag(placement, before.marginsAdded({0, 0, 150, 0})); // held still: the quiet moment ends it
    system.dropAsks = false;
    // The user goes on from the window as the window system has it.
    system.drag(placement, QRect(before.topLeft(), QSize(before.width() + 250, system.window.height())));
    EXPECT_DOUBLE_EQ(system.scale, 1210.0 / 2400) << drops;
    EXPECT_EQ(system.window.topLeft(), before.topLeft()) << drops;
    EXPECT_TRUE(laidOut()) << drops;
  }
}

// Right after a drag outward, a drag of the same edge inward makes the
// window smaller, and a drag of another corner keeps the corner opposite it.
TEST_F(WindowPlacementTest, ADragRightAfterADragIsOneOfItsOwn) {
  system.tape = system.memory = true;
  openAt(0.4);
  system.drag(placement, system.window.marginsAdded({0, 0, 230, 0}));
  const QRect out = system.window;
  system.drag(placement, out.marginsAdded({0, 0, -200, 0}));
  EXPECT_LT(system.window.width(), out.width());
  EXPECT_LT(system.window.height(), out.height());
  EXPECT_EQ(system.window.topLeft(), out.topLeft());
  const QRect in = system.window;
  system.drag(placement, in.marginsAdded({-100, -100, 0, 0}));
  EXPECT_EQ(system.window.bottomRight(), in.bottomRight());
  EXPECT_TRUE(laidOut());
}

TEST_F(WindowPlacementTest, APanelShownAndHiddenGivesBackTheScaleBefore) {
  openAt(1.0);
  const double full = system.scale;
  const QRect before = system.window;
  showTape(true);
  EXPECT_LT(system.scale, full); // cut down to make room for the tape
  EXPECT_TRUE(laidOut() && onScreen(kLeftScreen));
  showTape(false);
  EXPECT_EQ(system.scale, full);
  EXPECT_EQ(system.window, before);
}

// Maximise, answered in steps by the window system: the largest scale that
// fits, centred; maximise again: the window before; after a View size the
// next maximise answers anew.
TEST_F(WindowPlacementTest, MaximiseAnswersTheLargestScaleAndAgainGoesBack) {
  system.tape = system.memory = true;
  openAt(0.4);
  placement.chooseScale(0.3, false);
  system.settle(placement);
  const QRect before = system.window;
  system.maximise(placement);
  EXPECT_DOUBLE_EQ(system.scale, largestOn(kLeftScreen, true, true));
  EXPECT_TRUE(laidOut() && centredOn(kLeftScreen));
  system.maximise(placement);
  EXPECT_EQ(system.scale, 0.3);
  EXPECT_EQ(system.window, before);

  system.maximise(placement);
  placement.chooseScale(0.5, true);
  system.settle(placement);
  system.maximise(placement);
  EXPECT_DOUBLE_EQ(system.scale, largestOn(kLeftScreen, true, true));
}

// Sizes reported on the way to a maximise are no drag, whether the window
// system reports the size or the state first.
TEST_F(WindowPlacementTest, SizesOnTheWayToAMaximiseAreNoDrag) {
  openAt(0.3);
  const QRect before = system.window;
  system.moveTo(before.marginsAdded({0, 0, 400, 300}));
  system.deliver(placement);
  system.maximise(placement);
  system.maximise(placement, FakeWindowSystem::Maximise::SizeFirst);
  EXPECT_EQ(system.scale, 0.3);
  EXPECT_EQ(system.window, before);
  system.maximise(placement, FakeWindowSystem::Maximise::SizeFirst);
  EXPECT_DOUBLE_EQ(system.scale, largestOn(kLeftScreen, false, false));
}

// A window system that keeps the window maximised is asked a few times, then
// left so; the View sizes still lay the window out.
TEST_F(WindowPlacementTest, AWindowKeptMaximisedIsLeftSo) {
  openAt(0.3);
  system.maximise(placement, FakeWindowSystem::Maximise::KeptMaximised);
  EXPECT_TRUE(placement.resting());
  EXPECT_EQ(system.leaveMaximisedAsks, 1 + WindowPlacement::kAsksAgain);
  placement.chooseScale(0.5, true);
  EXPECT_EQ(system.scale, 0.5);
}

// A window on the second screen is laid out for that screen: it stays there
// through the panels, a step, a drag and Maximum Size, which the second
// screen's size caps.
TEST_F(WindowPlacementTest, AWindowOnTheSecondScreenStaysThere) {
  system.screenList = {kLeftScreen, kRightScreen};
  openAt(0.3);
  system.moveTo(QRect(QPoint(2222, 300), system.window.size())); // moved there by its title bar
  system.settle(placement);
  const auto onRight = [&] { return laidOut() && onScreen(kRightScreen); };

  showTape(true);
  EXPECT_TRUE(onRight());
  EXPECT_EQ(system.window.topLeft(), QPoint(2222, 300));
  showMemory(true);
  EXPECT_TRUE(onRight());
  placement.chooseScale(system.scale + 0.05, false);
  system.settle(placement);
  EXPECT_TRUE(onRight());
  system.drag(placement, system.window.marginsAdded({0, 0, 120, 90}));
  EXPECT_TRUE(onRight());
  placement.chooseScale(MainLayout::kMaxScale, true);
  system.settle(placement);
  EXPECT_TRUE(onRight() && centredOn(kRightScreen));
  EXPECT_DOUBLE_EQ(system.scale, largestOn(kRightScreen, true, true));
  system.maximise(placement); // the window system's maximise on the window's own screen
  EXPECT_TRUE(onRight() && centredOn(kRightScreen));
}

// Where even the smallest layout is too tall, the window takes the screen's
// available height and the memory strip what the face leaves of it.
TEST_F(WindowPlacementTest, OnALowScreenTheMemoryStripTakesWhatTheFaceLeaves) {
  system.screenList = {{{0, 0, 1024, 600}, {0, 0, 1024, 576}}};
  system.tape = system.memory = true;
  openAt(0.4);
  const int room = 576 - kFrame.top() - kFrame.bottom() - kMenuBar - 350;
  EXPECT_EQ(system.scale, 0.25);
  EXPECT_EQ(system.memoryHeight, room);
  EXPECT_TRUE(laidOut());
  EXPECT_TRUE(onScreen(system.screenList.front()));
  showMemory(false);
  EXPECT_GT(system.scale, 0.25);
}

} // namespace
