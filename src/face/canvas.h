#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A plain transparent canvas whose painting and mouse events are handled by
// its owner (the face), which binds a handler per event.
class Canvas : public QWidget {
public:
  using PaintHandler = std::function<void(QPainter&)>;
  using EventHandler = std::function<void()>;

  explicit Canvas(QWidget* parent);

  void setPaintHandler(PaintHandler handler) { m_paint = std::move(handler); }
  void setMouseDownHandler(EventHandler handler) { m_mouseDown = std::move(handler); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  PaintHandler m_paint;
  EventHandler m_mouseDown;
};
