#include "face/calc_container.h"
#include "face/face_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {

void mouse(QWidget& target, QEvent::Type type) {
  QMouseEvent event(type, QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &event);
}

void hover(QWidget& target, bool enter) {
  if (enter) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&target, &event);
  } else {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&target, &event);
  }
}

TEST(FaceInput, ClicksLandOnTheKeyUnderThePointer) {
  for (const double s : {1.0, 0.25}) {
    CalcContainer& face = PrepareFace(s);
    auto at = [&](int x, int y) { return face.childAt(static_cast<int>(x * s), static_cast<int>(y * s)); };
    EXPECT_EQ(at(1300, 1150), face.Key(30)) << s; // the gap inside the tall ENTER key
    EXPECT_EQ(at(300, 1150), &face.kbdNormal()) << s;
    EXPECT_EQ(at(250, 600), &face.kbdNormal()) << s;
    EXPECT_EQ(at(1500, 1250), face.Key(0)) << s;
  }
}

TEST(FaceInput, AKeyIsHeldFromPressToRelease) {
  CalcContainer& face = PrepareFace(1.0);
  KbdKeyMaster& key = *face.Key(5);
  mouse(key, QEvent::MouseButtonPress);
  EXPECT_TRUE(key.down);
  mouse(key, QEvent::MouseButtonRelease);
  EXPECT_FALSE(key.down);
}

// The pointing hand belongs to the keys and the display themselves: hovering
// them sets no cursor for the whole program, which would stay over every
// dialog opened afterwards (a file dialog's name field would show an arrow).
TEST(FaceInput, KeysAndTheDisplayCarryTheFingerPointerThemselves) {
  CalcContainer& face = PrepareFace(1.0);
  for (QWidget* target : {static_cast<QWidget*>(face.Key(12)), static_cast<QWidget*>(&face.Display())}) {
    EXPECT_EQ(target->cursor().shape(), Qt::PointingHandCursor);
    hover(*target, true);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    hover(*target, false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

} // namespace
