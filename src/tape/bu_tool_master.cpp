#include "tape/bu_tool_master.h"

#include "engine/error_report.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kFaceHeight = 30; // the picture covers the top 30 units whatever the height
constexpr int kCapWidth = 10;   // each cap at half its 20 source pixels

constexpr int kClickUpSound = 1;

// The overlay of a pressed button: black at an opacity of 105 of 255.
const QColor kPressedShade(0, 0, 0, 105);

} // namespace

buToolMaster::buToolMaster(QWidget* parent) : QWidget(parent), m_canvas(new Canvas(this)) {
  setGeometry(0, 0, 100, 30);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  m_canvas->setPaintHandler([this](QPainter& g) { buCanvas_Paint(g); });
}

void buToolMaster::Event_Open() {
  if (m_open)
    m_open(*this);
}

QPoint buToolMaster::TitleOrigin(int w, int h, int tw) {
  // Truncated toward zero, not floored (-1.5 -> -1).
  const int x = static_cast<int>((w - tw) / 2.0);
  const int y = static_cast<int>(h * 0.6);
  return {x, y};
}

// The whole button, every time: frame colour, face picture, title, pressed shade.
void buToolMaster::buCanvas_Paint(QPainter& g) {
  const int w = m_canvas->width();
  const int h = m_canvas->height();
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.fillRect(0, 0, w, h, frameColor);
  g.setCompositionMode(QPainter::CompositionMode_SourceOver);

  const QPixmap& picture = bSelect ? pSelected : pNormal;
  const QString& title = bSelect ? TitleSelected : TitleNormal;
  drawFace(g, picture, w);

  g.setFont(font());
  g.setPen(bSelect ? TitleColorSelected : TitleColorNormal);
  const QPoint origin = TitleOrigin(w, h, g.fontMetrics().horizontalAdvance(title));
  g.drawText(origin, title);

  if (down && isEnabled()) {
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath shade;
    shade.addRoundedRect(QRectF(0, 0, w, h), 5, 5);
    g.fillPath(shade, kPressedShade);
  }
}

// Left cap, right cap, then the middle stretched between them. A missing
// picture leaves a plain dark face, so the caption still reads.
void buToolMaster::drawFace(QPainter& g, const QPixmap& picture, int w) {
  if (picture.isNull()) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 40, 40));
    g.drawRoundedRect(QRectF(1, 1, w - 2, kFaceHeight - 2), 5, 5);
    return;
  }
  // The picture is read as 60 x 60 pixels in three 20-pixel strips.
  const double sx = picture.width() / 60.0;
  const double sy = picture.height() / 60.0;
  const auto strip = [&](double left) { return QRectF(left * sx, 0, 20 * sx, 60 * sy); };
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawPixmap(QRectF(0, 0, kCapWidth, kFaceHeight), picture, strip(0));
  g.drawPixmap(QRectF(w - kCapWidth, 0, kCapWidth, kFaceHeight), picture, strip(40));
  g.drawPixmap(QRectF(kCapWidth, 0, w - 2 * kCapWidth, kFaceHeight), picture, strip(20));
}

void buToolMaster::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_mouseDown) {
    event->ignore();
    return;
  }
  const QPoint at = event->position().toPoint();
  m_pressAccepted = m_mouseDown(*this, at.x(), at.y());
}

// While a press is held the button keeps the mouse and hears no leave: a
// press dragged off it is let go here, as the pointer leaves.
void buToolMaster::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressAccepted && !rect().contains(event->position().toPoint())) {
    m_pressAccepted = false;
    Event_MouseExit();
  }
}

// A release off the button does nothing and plays nothing.
void buToolMaster::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_pressAccepted)
    return;
  m_pressAccepted = false;
  if (rect().contains(event->position().toPoint()))
    Event_MouseUp();
  else
    Event_MouseExit();
}

void buToolMaster::leaveEvent(QEvent*) { Event_MouseExit(); }

// The canvas is locked to all four sides.
void buToolMaster::resizeEvent(QResizeEvent*) { m_canvas->setGeometry(rect()); }

// Leaving drops the pressed look at once, without a sound.
void buToolMaster::Event_MouseExit() {
  down = false;
  m_canvas->repaint();
}

// The release of an accepted press: the key-up click and the face restored.
void buToolMaster::Event_MouseUp() {
  Global_Methods::PlaySound(kClickUpSound);
  down = false;
  m_canvas->repaint();
}
