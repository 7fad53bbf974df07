#include "app/window_system_query.h"

#include "app_test_support.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// The inside of a window as X11 answers it: where the window was asked to be,
// once the window manager has put it there; then moved, then resized. The
// window manager places a window's inside where it is asked to, its frame
// around it. Each step waits for the toolkit to have read the step before
// as well, since a resize asks for the place the toolkit has. ctest runs
// this under Xvfb with a window manager.
TEST(WindowSystemQueryOnX11, AnswersTheWindowsInsideAsAsked) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "asks X11";
  QWidget window;
  window.setGeometry(200, 150, 400, 300);
  window.show();
  const auto answers = [&](const QRect& inside) {
    return EventuallyTrue([&] {
      return WindowSystemQuery::Inside(*window.windowHandle()) == inside && window.windowHandle()->geometry() == inside;
    });
  };
  EXPECT_TRUE(answers(QRect(200, 150, 400, 300)));
  window.windowHandle()->setPosition(320, 240);
  EXPECT_TRUE(answers(QRect(320, 240, 400, 300)));
  window.windowHandle()->resize(500, 350);
  EXPECT_TRUE(answers(QRect(320, 240, 500, 350)));
}

// Where X11 is not the window system, nothing is asked.
TEST(WindowSystemQueryElsewhere, AnswersNothing) {
  if (QGuiApplication::platformName() == QStringLiteral("xcb"))
    GTEST_SKIP() << "X11 answers";
  QWidget window;
  window.show();
  EXPECT_EQ(WindowSystemQuery::Inside(*window.windowHandle()), std::nullopt);
  EXPECT_EQ(WindowSystemQuery::ButtonHeld(), std::nullopt);
}

} // namespace
