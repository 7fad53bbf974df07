#include "app/app.h"

#include "app/key_input_field.h"
#include "app/main_menu_bar.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "support/key_press.h"
#include "tape/tape_container.h"
#include "tape/tape_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Typed keys reach the calculator whenever the main window is active: after
// a menu, a dialog or a message box closes, and after a click on the face.
// Window activation is the window system's: ctest runs these under Xvfb with
// a window manager; elsewhere they are skipped.
class KeyFocusOnX11 : public ::testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs a window system that activates windows";
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    ResetEngine();
    Global_Variables::scrScale = 0.3;
    app.Event_Open();
    window = MainWindow::getInstance();
    QApplication::setActiveWindow(window);
    window->efKeyInput()->setFocus();
    ASSERT_TRUE(EventuallyTrue([this] { return QApplication::focusWidget() == window->efKeyInput(); }));
  }
  void TearDown() override {
    if (window)
      app.Event_CancelClose();
  }

  // A typed digit, delivered where the keyboard focus is.
  static void type(char digit) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    const auto key = static_cast<Qt::Key>(Qt::Key_0 + (digit - '0'));
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(digit)));
      QApplication::sendEvent(target, &event);
    }
  }

  static void click(QWidget& target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, target.mapToGlobal(at), button,
                        type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&target, &event);
    }
  }

  bool keysReachTheCalculator() {
    return EventuallyTrue([this] { return QApplication::focusWidget() == window->efKeyInput(); });
  }

  QTemporaryDir home;
  RecordedMessages messages;
  App app;
  MainWindow* window = nullptr;

  MainMenuBar& menuBar() const { return *dynamic_cast<MainMenuBar*>(window->menuWidget()); }
};

TEST_F(KeyFocusOnX11, AMenuEscapedFromTheMenuBarGivesTheKeysBack) {
  MainMenuBar& bar = menuBar();
  for (const char* name : {"MenuFile", "MenuView"}) {
    QMenu& menu = *bar.findChild<QMenu*>(name);
    click(bar, bar.actionGeometry(menu.menuAction()).center());
    ASSERT_TRUE(EventuallyTrue([&menu] { return menu.isVisible(); })) << name;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&menu, &escape);
    ASSERT_FALSE(menu.isVisible());
    EXPECT_TRUE(keysReachTheCalculator()) << name;
  }
  type('7');
  EXPECT_EQ(Calculator::Stk[1], 7);
}

// A click on the face takes the keys back from wherever they went in the window.
TEST_F(KeyFocusOnX11, AClickOnTheFaceGivesTheKeysBack) {
  QWidget& elsewhere = menuBar();
  elsewhere.setFocus(Qt::MenuBarFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), &elsewhere);
  QTest::mouseClick(CalcContainer::getInstance()->Key(12), Qt::LeftButton); // as the window system delivers it
  EXPECT_TRUE(keysReachTheCalculator());
}

// A message box closed: the main window is active again and keys reach it.
TEST_F(KeyFocusOnX11, AMessageBoxClosedGivesTheKeysBack) {
  QTimer::singleShot(0, [] {
    if (QWidget* box = QApplication::activeModalWidget())
      box->close();
  });
  QMessageBox::information(window, QStringLiteral("XYZ"), QStringLiteral("XYZ"));
  EXPECT_TRUE(keysReachTheCalculator());
  type('4');
  EXPECT_EQ(Calculator::Stk[1], 4);
}

// A click on a tape row gives the tape list the keys that move through it;
// every other key still reaches the calculator.
TEST_F(KeyFocusOnX11, TheTapeTakesItsMovingKeysAndTheCalculatorTheRest) {
  menuBar().mViewTape()->trigger();
  TapeContainer& tape = *TapeContainer::getInstance();
  for (int line = 0; line < 80; ++line)
    tape.PrintKey(QStringLiteral("1"), QString::number(line));
  TapeList& list = tape.lbList();
  ASSERT_TRUE(EventuallyTrue([&] { return list.isVisible(); }));
  list.verticalScrollBar()->setValue(0);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 5)); // the top row
  ASSERT_TRUE(EventuallyTrue([&] { return QApplication::focusWidget() == &list; }));
  ASSERT_EQ(list.selectedRow(), 0);
  const auto press = [](Qt::Key key) {
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
  };
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  EXPECT_EQ(list.selectedRow(), 2);
  press(Qt::Key_End);
  EXPECT_EQ(list.selectedRow(), 79);
  press(Qt::Key_PageUp);
  EXPECT_LT(list.selectedRow(), 79);
  press(Qt::Key_Home);
  EXPECT_EQ(list.selectedRow(), 0);
  type('6');
  EXPECT_EQ(Calculator::Stk[1], 6);
  EXPECT_EQ(QApplication::focusWidget(), &list);
}

} // namespace
