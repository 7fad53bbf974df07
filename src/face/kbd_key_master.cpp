/*
 * Builds one key widget from its row in the key table and turns left-button presses and releases
 * into signals that carry its index. The key draws its own geometry, moved into the keyboard
 * canvas's coordinates, out of the same keyboard picture as that canvas, so it looks exactly like
 * the canvas beneath it. While down is set, a translucent rounded rectangle darkens it.
 */
#include "face/kbd_key_master.h"

#include "face/calc_container.h"
#include "face/key_layout.h"
#include "face/keyboard_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
const FaceLayout::KeyInfo& info(int index) { return FaceLayout::kKeys.at(static_cast<std::size_t>(index)); }
} // namespace

KbdKeyMaster::KbdKeyMaster(QWidget* parent, int keyIndex)
    : QWidget(parent), index(keyIndex), oX(info(keyIndex).rect().x), oY(info(keyIndex).rect().y),
      oW(info(keyIndex).rect().w), oH(info(keyIndex).rect().h), Code(info(keyIndex).code) {
  setGeometry(static_cast<int>(oX), static_cast<int>(oY), static_cast<int>(oW), static_cast<int>(oH));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Only the legend's first line names the key, so the legend "ENTER\n=" gives the name ENTER.
  setAccessibleName(
      QString::fromUtf8(info(keyIndex).legend.data(), static_cast<qsizetype>(info(keyIndex).legend.size()))
          .section(QLatin1Char('\n'), 0, 0));
}

void KbdKeyMaster::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QWidget& keyboard = CalcContainer::getInstance()->kbdNormal();
  PaintKeyboard(painter, keyboard, geometry().translated(-keyboard.pos()), true);
  if (!down)
    return;
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(rect()), width() / 8.0, height() / 8.0);
  painter.fillPath(rounded, QColor(0, 0, 0, 55));
}

void KbdKeyMaster::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    emit mouseDown(index);
}

void KbdKeyMaster::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    emit mouseUp(index);
}
