#pragma once

#include "face/canvas.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

// A small push button of the tape: a three-slice face picture with a centred
// title, a normal and a selected look and a darkened pressed look. It does not
// know what it is for: its host sets its pictures, titles and colours, handles
// its press and its open event, and switches `down` and `bSelect`. Setting a
// property never repaints it; the caller asks for the repaint.
class buToolMaster : public QWidget {
public:
  // A press at (x, y) within the button; true accepts it, and only an accepted
  // press is followed by Event_MouseUp.
  using MouseDownHandler = std::function<bool(buToolMaster& button, int x, int y)>;
  using OpenHandler = std::function<void(buToolMaster& button)>;

  explicit buToolMaster(QWidget* parent);

  bool bSelect = false; // selected: the selected picture, title and title colour
  QString TitleNormal;
  QPixmap pNormal;
  QPixmap pSelected;
  QColor TitleColorNormal = Qt::black;
  QColor TitleColorSelected = Qt::black;
  bool down = false; // pressed: the dark overlay is drawn over the face
  QString TitleSelected;
  QColor frameColor = Qt::black; // shows wherever the picture does not reach

  Canvas& buCanvas() { return *m_canvas; }

  void setMouseDownHandler(MouseDownHandler handler) { m_mouseDown = std::move(handler); }
  void setOpenHandler(OpenHandler handler) { m_open = std::move(handler); }

  // Raised once by the host after it has applied its values.
  void Event_Open();

  // Where the title's left end and baseline go on a w x h button for a title
  // tw wide: centred, truncated toward zero, baseline at 60 % of the height.
  static QPoint TitleOrigin(int w, int h, int tw);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buCanvas_Paint(QPainter& g);
  void drawFace(QPainter& g, const QPixmap& picture, int w);
  void Event_MouseExit();
  void Event_MouseUp();

  Canvas* m_canvas;
  MouseDownHandler m_mouseDown;
  OpenHandler m_open;
  bool m_pressAccepted = false; // an accepted press is held on the button
};
