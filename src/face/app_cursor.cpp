/*
 * Replaces the current override cursor when one is set, so repeated calls never push further
 * cursors onto Qt's override stack.
 */
#include "face/app_cursor.h"

#include <QCursor>
#include <QGuiApplication>

void SetApplicationCursor(Qt::CursorShape shape) {
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(QCursor(shape));
  else
    QGuiApplication::setOverrideCursor(QCursor(shape));
}
