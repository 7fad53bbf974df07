#include "app/keyboard_grab.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef LUMARINE_HAVE_XCB
#include <xcb/xcb.h>

namespace {

struct Focus {
  bool in;
  std::uint8_t mode, detail;
};

constexpr Focus kGrabbedAway{false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_NONLINEAR};
constexpr Focus kGivenBack{true, XCB_NOTIFY_MODE_UNGRAB, XCB_NOTIFY_DETAIL_NONLINEAR};

// The window's focus events, fed in order; true where the last ended a hold.
bool readAll(KeyboardGrab& grab, const std::vector<Focus>& events) {
  bool ended = false;
  for (const Focus& focus : events) {
    xcb_focus_in_event_t event{};
    event.response_type = focus.in ? XCB_FOCUS_IN : XCB_FOCUS_OUT;
    event.mode = focus.mode;
    event.detail = focus.detail;
    ended = grab.read("xcb_generic_event_t", &event);
  }
  return ended;
}

struct GrabCase {
  const char* name;
  std::vector<Focus> events; // the window's focus events, in order
  bool held;                 // after them
  bool lastEndedAHold;
  friend void PrintTo(const GrabCase& c, std::ostream* out) { *out << c.name; }
};

class KeyboardGrabOnX11 : public ::testing::TestWithParam<GrabCase> {};

// The focus events of the main window as the window manager (openbox) makes
// them, read as whether it holds the keyboard away from the window. Any
// focus change but a grab's ends a hold: the grab's end is told to another
// window when the focus left this one meanwhile.
TEST_P(KeyboardGrabOnX11, HoldsFromAGrabUntilAnotherFocusChange) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "reads X11's focus events";
  const GrabCase& c = GetParam();
  KeyboardGrab grab;
  EXPECT_EQ(readAll(grab, c.events), c.lastEndedAHold);
  EXPECT_EQ(grab.held(), c.held);
}

GrabCase endedBy(const char* name, Focus end) { return {name, {kGrabbedAway, end}, false, true}; }

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyboardGrabOnX11,
    ::testing::Values(
        GrabCase{"nothing_yet", {}, false, false},
        // Alt+Space's grab, the window menu's, then the resize's; Return lets go.
        GrabCase{"window_menu_opened",
                 {{false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_ANCESTOR},
                  {false, XCB_NOTIFY_MODE_UNGRAB, XCB_NOTIFY_DETAIL_POINTER},
                  {true, XCB_NOTIFY_MODE_UNGRAB, XCB_NOTIFY_DETAIL_ANCESTOR},
                  kGrabbedAway},
                 true,
                 false},
        GrabCase{"resize_picked_from_the_menu", {kGrabbedAway, kGivenBack, kGrabbedAway}, true, false},
        GrabCase{"resize_ended", {kGrabbedAway, kGivenBack, kGrabbedAway, kGivenBack}, false, true},
        // The window under the pointer hears of focus it does not have.
        GrabCase{"pointer_focus_ignored",
                 {kGrabbedAway, {true, XCB_NOTIFY_MODE_UNGRAB, XCB_NOTIFY_DETAIL_POINTER}},
                 true,
                 false},
        endedBy("focus_lost_to_another_window", {false, XCB_NOTIFY_MODE_WHILE_GRABBED, XCB_NOTIFY_DETAIL_NONLINEAR}),
        endedBy("focus_left_without_a_grab", {false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR}),
        endedBy("focus_back_without_a_grab", {true, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR})),
    [](const auto& info) { return std::string(info.param.name); });

// Events other than the window's focus changes say nothing of a grab.
TEST(KeyboardGrabEventsOnX11, OnlyFocusChangesCount) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "reads X11's focus events";
  KeyboardGrab grab;
  readAll(grab, {kGrabbedAway});
  xcb_configure_notify_event_t configure{};
  configure.response_type = XCB_CONFIGURE_NOTIFY;
  EXPECT_FALSE(grab.read("xcb_generic_event_t", &configure));
  xcb_focus_in_event_t back{};
  back.response_type = XCB_FOCUS_IN;
  back.mode = XCB_NOTIFY_MODE_UNGRAB;
  EXPECT_FALSE(grab.read("windows_generic_MSG", &back));
  EXPECT_EQ(grab.held(), true);
}

} // namespace
#endif

// Where X11 is not the window system, nothing is known of a grab.
TEST(KeyboardGrabElsewhere, SaysNothing) {
  if (QGuiApplication::platformName() == QStringLiteral("xcb"))
    GTEST_SKIP() << "X11 says";
  EXPECT_EQ(KeyboardGrab().held(), std::nullopt);
}
