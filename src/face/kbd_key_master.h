#pragma once

#include <QWidget>

#include <cstdint>

// One calculator key: a transparent canvas that paints its own rectangle of
// the current keyboard picture, darkened while held. Its design rectangle and
// key code come from the key table and never change.
class KbdKeyMaster : public QWidget {
  Q_OBJECT
public:
  KbdKeyMaster(QWidget* parent, int index);

  const int index; // position in the face's key array, 0..38
  const std::int64_t oX, oY, oW, oH;
  const std::int64_t Code;
  bool down = false; // held: drawn darkened

signals:
  void mouseDown(int index);
  void mouseUp(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
