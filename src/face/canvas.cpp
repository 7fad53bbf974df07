/*
 * Forwards painting and mouse presses to handlers the owner sets. Without a paint handler nothing
 * is drawn, and without a press handler the press is ignored so that it reaches the parent.
 */
#include "face/canvas.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Canvas::paintEvent(QPaintEvent*) {
  if (!m_paint)
    return;
  QPainter painter(this);
  m_paint(painter);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  if (!m_mouseDown) {
    event->ignore(); // falls through to the face
    return;
  }
  m_mouseDown();
}
