/*
 * Picks one of six keyboard pictures from the delete-digit setting and the pending prefix, then
 * paints a cut of it at the painter's origin.
 */
#include "face/keyboard_picture.h"

#include "engine/calculator_state.h"
#include "engine/settings_vars.h"
#include "face/resources.h"

#include <QPainter>
#include <QWidget>

const Picture& KeyboardPicture(bool forKey) {
  const bool f = Settings_Vars::bHilight && Calculator::keyPrefix == "42";
  const bool g = forKey && Settings_Vars::bHilight && Calculator::keyPrefix == "43";
  if (Settings_Vars::bDelDigit)
    return f ? Resources::KxDxF() : g ? Resources::KxDxG() : Resources::KxDxN();
  return f ? Resources::KxCxF() : g ? Resources::KxCxG() : Resources::KxCxN();
}

void PaintKeyboard(QPainter& painter, const QWidget& canvas, const QRect& area, bool forKey) {
  // Scaled to the whole canvas's device pixels rather than the key's, so the canvas and every key
  // ask for the same size. `area` is in logical pixels, so it is multiplied by the device ratio to
  // find the source rectangle.
  const QPixmap& keyboard = KeyboardPicture(forKey).scaled(DevicePixels(canvas));
  const qreal ratio = canvas.devicePixelRatioF();
  const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
  painter.drawPixmap(QRectF(QPointF(0, 0), area.size()), keyboard, source);
}
